// Every way in which a server can fail to answer, played by one that does.
#include <gmock/gmock.h>
#include <libdeflate.h>

#include <chrono>

#include "platform/cube.h"
#include "providers/cube/xmla/server.h"
#include "providers/cube/xmla/xmla_provider.h"
#include "tests/providers/cube/xmla/answers.h"
#include "tests/providers/cube/xmla/scripted_server.h"
#include "tests/support/failures.h"
#include "tests/support/memory_host.h"

namespace vok::xmla {
namespace {

using test::Http;
using test::Reply;
using test::ScriptedServer;
using test::SystemTransport;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const char kXml[] = "text/xml; charset=utf-8";
const char kGzip[] = "Content-Encoding: gzip\r\n";

std::string Good() {
  return test::TwoByTwo("<Cell CellOrdinal=\"0\"><Value xsi:type=\"xsd:double\">5</Value></Cell>");
}

ServerSettings Hasty() {
  ServerSettings settings;
  settings.connect_seconds = 2;
  settings.idle_seconds = 1;
  settings.total_seconds = 20;
  settings.answer_megabytes = 4;
  return settings;
}

/// What one query fails with; number 0 and the cell's text when it does not.
Failure Ask(Server& server) {
  CellsetData data;
  const Failure failure = vok::test::FailureOf([&] { server.Execute("QEL", "SELECT", data); });
  return failure.number() == 0 ? Failure(0, data.Cell(0).ToText()) : failure;
}
std::string Ask(const std::string& address, const ServerSettings& settings) {
  Server server(address, settings, SystemTransport());
  return Ask(server).description();
}

/// Wine's WinHTTP does not.
bool AsksForGzip(const std::string& request) {
  return request.find("Accept-Encoding: gzip") != std::string::npos;
}

std::string Gzipped(const std::string& text) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::string packed(libdeflate_gzip_compress_bound(compressor, text.size()), '\0');
  packed.resize(
      libdeflate_gzip_compress(compressor, text.data(), text.size(), packed.data(), packed.size()));
  libdeflate_free_compressor(compressor);
  return packed;
}

TEST(Faults, EachHaveTheirOwnTextAndTheFirstLineThatCame) {
  const std::string good = Good();
  const std::string page = "\n  <html><title>Sign in</title></html>\n";
  const std::string half = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n";
  const std::string packed = Gzipped(good);
  const std::string fault = test::Fault("Told", "in words");
  std::string rows;
  while (rows.size() < 5'000'000) rows += "<Skipped>x</Skipped>";
  const std::string lines = test::Fault("Told&#13;&#10;1111: &#x202E;not so", "a&#10;b");
  const std::vector<const char*> told = {"reports: Told: in words"};
  const std::vector<const char*> early = {"ended its answer too early", "begins: <?xml version"};
  const char* idle = "sent nothing for 1 seconds (IdleSeconds";
  const struct {
    Reply reply;
    std::vector<const char*> says;
    int32_t number = failure_number::kUnspecified;
  } kCases[] = {
      {Http("200 OK", "text/html", page),
       {"an HTML page (Content-Type text/html) instead of XML", "login page",
        "begins: <html><title>Sign in</title></html>"}},
      {Http("200 OK", "application/json", "{\"a\": 1}\n{\"b\": 2}"),
       {"JSON (Content-Type application/json) instead of XML", "begins: {\"a\": 1}"}},
      {Http("200 OK", "text/plain", good),
       {"the Content-Type text/plain instead of XML", "begins: <?xml version"}},
      {Http("200 OK", kXml, "caf\xE9 \x01 cr\xE8me"),
       {"cannot be read: not well-formed", R"(begins: caf\xe9 \u0001 cr\xe8me)"}},
      {Http("200 OK", kXml, ""), {"answered with nothing."}},
      {{half + "Content-Length: 90000\r\n\r\n" + good, true}, early},
      {{half + "Transfer-Encoding: chunked\r\n\r\n10\r\n<?xml ver", true}, {early[0]}},
      {{half + "\r\n" + good.substr(0, 700), true}, {early[0], early[1], "middle of the XML"}},
      {{"", true}, {"closed the connection without an answer"}},
      {{"220 mail.example ESMTP\r\n", true}, {"does not speak HTTP: "}},
      {Http("302 Found", "text/html", page, "Location: https://login.example/a?token=1\r\n"),
       {"redirects to https://login.example/a (HTTP status 302)", "not followed"}},
      {Http("401 Unauthorized", "text/html", page, "WWW-Authenticate: Basic realm=\"x\"\r\n"),
       {"asks for a user and a password", "status 401", "Sign in"},
       failure_number::kReadOnly},
      {Http("403 Forbidden", "", "not you\n"),
       {"refuses this user (HTTP status 403)", "begins: not you"},
       failure_number::kReadOnly},
      {Http("404 Not Found", "text/html", "<h1>None</h1>"),
       {"has nothing at this address (HTTP status 404)", "/xmla", "<h1>None</h1>"}},
      {Http("500 Server Error", kXml, fault), told, failure_number::kSyntax},
      {Http("500 Server Error", kXml, lines),
       {R"(reports: Told\r\n1111: \u202enot so: a\nb)"},
       failure_number::kSyntax},
      {Http("200 OK", "image/" + std::string(5000, 'x'), page), {"Content-Type image/xxx"}},
      {Http("200 OK", "text/plain", std::string(3'000'000, 'x')),
       {"the Content-Type text/plain instead of XML"}},
      {Http("200 OK", kXml, Gzipped(test::Result(rows)), kGzip),
       {"sent more than 4 megabytes (AnswerMegabytes in Qel.ini"}},
      {Http("500 Server Error", kXml, "no XML at all"),
       {"failed (HTTP status 500)", "begins: no XML at all"}},
      {Http("503 Busy", kXml, test::Envelope("")), {"failed (HTTP status 503)"}},
      {Http("200 OK", kXml, fault), told, failure_number::kSyntax},
      {Http("200 OK", kXml, packed.substr(0, packed.size() / 2), kGzip), {early[0]}},
      {Http("200 OK", kXml, "\x1f\x8b nonsense", kGzip), {"whose compression is damaged"}},
      {{half + "Content-Length: 90000\r\n\r\n" + good.substr(0, 500), false, true},
       {idle, "begins: <?xml"},
       failure_number::kTimeout},
      {{"", false, true}, {idle}, failure_number::kTimeout},
  };
  for (const auto& [reply, says, number] : kCases) {
    bool understood = true;
    ScriptedServer http([&, &answer = reply](const std::string& request) {
      understood = AsksForGzip(request) || answer.bytes.find(kGzip) == std::string::npos;
      return answer;
    });
    Server server(http.address() + "?password=hidden", Hasty(), SystemTransport());
    const Failure failure = Ask(server);
    if (!understood) continue;
    const std::string& description = failure.description();
    EXPECT_EQ(failure.number(), number) << description;
    EXPECT_THAT(description, HasSubstr("The cube server " + http.address() + " "));
    EXPECT_THAT(description, Not(HasSubstr("hidden")));
    for (const char* words : says) EXPECT_THAT(description, HasSubstr(words));
    EXPECT_LT(description.size(), 1000u);
  }
}

TEST(Faults, LeaveTheConnectionUsable) {
  std::vector<Reply> replies = {Http("200 OK", kXml, Good()), Http("200 OK", "text/html", "<html>"),
                                Http("200 OK", kXml, Gzipped(Good()), kGzip),
                                Http("200 OK", kXml, Good())};
  replies.push_back({replies[0].bytes, true});
  std::size_t turn = 0;
  ScriptedServer http([&](const std::string& request) {
    if (!AsksForGzip(request)) replies[2] = replies[0];
    return replies[turn++ % 5];
  });
  Server server(http.address(), Hasty(), SystemTransport());
  for (const int32_t number : {0, failure_number::kUnspecified, 0, 0, 0}) {
    EXPECT_EQ(Ask(server).number(), number);
    EXPECT_EQ(http.connections(), 1) << "kept all the while";
  }
  EXPECT_EQ(Ask(server).description(), "5");
  EXPECT_EQ(http.connections(), 2) << "the server had closed it";
  EXPECT_EQ(http.requests(), 6);
}

TEST(Faults, OfAServerThatIsSlowOrGone) {
  ServerSettings settings = Hasty();
  settings.idle_seconds = 0;
  settings.total_seconds = 1;
  ScriptedServer http([](const std::string&) { return Reply{"", false, true}; });
  Server slow(http.address(), settings, SystemTransport());
  const Failure failure = Ask(slow);
  EXPECT_EQ(failure.number(), failure_number::kTimeout);
  EXPECT_THAT(failure.description(), HasSubstr("did not finish its answer within 1 seconds (Tot"));

  const auto answer = [](const std::string&) { return Reply{}; };
  const std::pair<std::string, const char*> gone[] = {
      {ScriptedServer(answer).address(), "takes no connection"},
      {"http://no-such-host.invalid/xmla", "is not known by that name"},
      {"https" + http.address().substr(4), "The cube server https://"}};
  for (const auto& [address, says] : gone) EXPECT_THAT(Ask(address, Hasty()), HasSubstr(says));
}

TEST(Faults, AStopEndsAQuestionSoonWhetherTheServerIsSilentOrSends) {
  for (const Reply& reply : {Reply{"", false, true}, Http("200 OK", kXml, Good())}) {
    QueryStop stop;
    ScriptedServer http([&](const std::string&) {
      stop.Ask();
      return reply;
    });
    const auto start = std::chrono::steady_clock::now();
    Server server(http.address(), ServerSettings(), SystemTransport(), &stop);
    EXPECT_EQ(Ask(server).number(), kQueryCancelled);
    const vok::test::SimpleLocale locale;
    XmlaCubeProvider provider(locale, {[] { return ServerSettings(); }, SystemTransport()});
    const Failure failure =
        vok::test::FailureOf([&] { provider.Connect("Data Source=" + http.address(), &stop); });
    EXPECT_EQ(failure.number(), kQueryCancelled);
    EXPECT_THAT(failure.description(), HasSubstr("was cancelled"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
}

/// Sends pieces until it is stopped, which it asks for itself.
struct Flood : HttpTransport {
  explicit Flood(QueryStop& of_question) : stop(of_question) {}
  Transfer Post(const HttpRequest&, HttpBody& body) override {
    for (int piece = 0; piece < 1000; ++piece) {
      stop.Ask();
      body.Take({200, kXml}, " ");
    }
    return {};
  }
  QueryStop& stop;
};

TEST(Faults, AStopIsLookedAtOnEveryPiece) {
  QueryStop stop;
  const auto flood = [&](auto&&...) { return std::make_unique<Flood>(stop); };
  Server server("http://h/", ServerSettings(), flood, &stop);
  EXPECT_EQ(Ask(server).number(), kQueryCancelled);
}

TEST(Faults, PasswordsGoToTheServerAndNowhereElse) {
  std::string seen;
  ScriptedServer http([&](const std::string& request) {
    seen += request;
    const bool known = request.find("Authorization: Basic bWU6c2VjcmV0") != std::string::npos;
    return known ? Http("200 OK", kXml, Good())
                 : Http("401 No", "", "", "WWW-Authenticate: Basic realm=\"x\"\r\n");
  });
  ServerSettings settings = Hasty();
  settings.user = "me";
  settings.password = "secret";
  const struct {
    const char* server;
    const char* authentication;
    const char* says;
  } kCases[] = {{"", "basic", "not sent to it: write the host that may have them as Server"},
                {"127.0.0.1", "", "not sent to it: over http they can be read"}};
  for (const auto& [server, authentication, says] : kCases) {
    settings.server = server;
    settings.authentication = authentication;
    EXPECT_THAT(Ask(http.address(), settings), HasSubstr(says));
  }
  EXPECT_THAT(seen, Not(HasSubstr("Authorization:")));
  settings.server = "127.0.0.1";
  settings.authentication = "basic";
  EXPECT_EQ(Ask(http.address(), settings), "5");
  EXPECT_THAT(seen, HasSubstr("SOAPAction: \"urn:schemas-microsoft-com:xml-analysis:Execute\""));
  EXPECT_THAT(seen, HasSubstr("Content-Type: text/xml; charset=utf-8"));
  settings.password = "wrong-secret";
  EXPECT_THAT(
      Ask(http.address(), settings),
      AllOf(HasSubstr("status 401"), HasSubstr("Set User, Password"), Not(HasSubstr("wrong"))));
}

TEST(Faults, ShowNoPassword) {
  ScriptedServer http([](const std::string&) {
    return Http("302 Found", "", "", "Location: /login?token=secret\r\n");
  });
  const std::string host = http.address().substr(7, http.address().rfind('/') - 7);
  const struct {
    std::string address;
    const char* proxy;
    std::string says;
  } kCases[] = {
      {http.address(), "", "redirects to http://" + host + "/login (HTTP status 302)"},
      {http.address(), "http://me:secret@127.0.0.1:x", "The cube server " + http.address()},
      {http.address(), "me:sec ret-secret@127.0.0.1:x", "The cube server " + http.address()},
      {http.address(), "secret://me:secret@127.0.0.1", "The cube server " + http.address()},
      {http.address(), "http://me:secret@127.0.0.1:1", "The cube server " + http.address()},
      {"http://me:secret@" + host, "", "put them as User and Password"},
      {"http:///me:secret@" + host + "/", "", "put them as User and Password"},
      {"http://me:se?secret@" + host, "", "put them as User and Password"},
  };
  ServerSettings settings = Hasty();
  settings.user = "me";
  settings.password = "secret";
  settings.server = "127.0.0.1";
  settings.authentication = "basic";
  for (const auto& [address, proxy, says] : kCases) {
    settings.proxy = proxy;
    const std::string told = vok::test::DescriptionOf([&, &to = address] {
      CellsetData data;
      Server(to, settings, SystemTransport()).Execute("QEL", "SELECT", data);
    });
    EXPECT_THAT(told, AllOf(HasSubstr(says), Not(HasSubstr("secret@")), Not(HasSubstr("me:s"))));
  }
}

}  // namespace
}  // namespace vok::xmla
