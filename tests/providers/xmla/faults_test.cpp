// Every way in which a server can fail to answer, played by one that does.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <chrono>
#include <thread>

#include "platform/cube.h"
#include "platform/failure.h"
#include "providers/xmla/server.h"
#include "tests/providers/xmla/answers.h"
#include "tests/providers/xmla/scripted_server.h"

namespace vok::xmla {
namespace {

using test::Http;
using test::Reply;
using test::ScriptedServer;

const char kXml[] = "text/xml; charset=utf-8";

std::string Good() {
  return test::TwoByTwo("<Cell CellOrdinal=\"0\"><Value xsi:type=\"xsd:double\">5</Value></Cell>");
}

XmlaSettings Hasty() {
  XmlaSettings settings;
  settings.connect_seconds = 2;
  settings.idle_seconds = 1;
  settings.total_seconds = 20;
  return settings;
}

/// What comes of one query: "5", the cell, or the failure.
std::string Ask(Server& server, int32_t* number = nullptr) {
  try {
    CellsetData data;
    server.Execute("QEL", "SELECT", data);
    return data.Cell(0).ToText();
  } catch (const Failure& failure) {
    if (number != nullptr) *number = failure.number();
    return failure.description();
  }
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
  const struct {
    Reply reply;
    int32_t number;
    std::vector<const char*> says;
  } kCases[] = {
      {Http("200 OK", "text/html", page),
       failure_number::kUnspecified,
       {"an HTML page (Content-Type text/html) instead of XML", "login page",
        "begins: <html><title>Sign in</title></html>"}},
      {Http("200 OK", "application/json", "{\"a\": 1}\n{\"b\": 2}"),
       failure_number::kUnspecified,
       {"JSON (Content-Type application/json) instead of XML", "begins: {\"a\": 1}"}},
      {Http("200 OK", "text/plain", good),
       failure_number::kUnspecified,
       {"the Content-Type text/plain instead of XML", "begins: <?xml version"}},
      {Http("200 OK", kXml, "caf\xE9 \x01 cr\xE8me"),
       failure_number::kUnspecified,
       {"cannot be read: not well-formed", "begins: caf?   cr?me"}},
      {Http("200 OK", kXml, ""), failure_number::kUnspecified, {"answered with nothing."}},
      {{half + "Content-Length: 90000\r\n\r\n" + good, true},
       failure_number::kUnspecified,
       {"ended its answer too early", "begins: <?xml version"}},
      {{half + "Transfer-Encoding: chunked\r\n\r\n10\r\n<?xml ver", true},
       failure_number::kUnspecified,
       {"ended its answer too early"}},
      {{half + "\r\n" + good.substr(0, 700), true},
       failure_number::kUnspecified,
       {"ended its answer too early, in the middle of the XML", "begins: <?xml version"}},
      {{"", true}, failure_number::kUnspecified, {"closed the connection without an answer"}},
      {{"220 mail.example ESMTP\r\n", true},
       failure_number::kUnspecified,
       {"does not speak HTTP: ", "HTTP/0.9"}},
      {Http("302 Found", "text/html", page, "Location: https://login.example/a?token=1\r\n"),
       failure_number::kUnspecified,
       {"redirects to https://login.example/a (HTTP status 302)", "not followed"}},
      {Http("401 Unauthorized", "text/html", page, "WWW-Authenticate: Basic realm=\"x\"\r\n"),
       failure_number::kReadOnly,
       {"asks for a user and a password", "status 401", "Sign in"}},
      {Http("403 Forbidden", "", "not you\n"),
       failure_number::kReadOnly,
       {"refuses this user (HTTP status 403)", "begins: not you"}},
      {Http("404 Not Found", "text/html", "<h1>None</h1>"),
       failure_number::kUnspecified,
       {"has nothing at this address (HTTP status 404)", "/xmla", "<h1>None</h1>"}},
      {Http("500 Server Error", "text/html", "<h1>Stack</h1>"),
       failure_number::kUnspecified,
       {"failed (HTTP status 500)", "<h1>Stack</h1>"}},
      {Http("500 Server Error", kXml, test::Fault("Told", "in words")),
       failure_number::kSyntax,
       {"reports: Told: in words"}},
      {Http("500 Server Error", kXml, "no XML at all"),
       failure_number::kUnspecified,
       {"failed (HTTP status 500)", "begins: no XML at all"}},
      {Http("503 Busy", kXml, test::Envelope("")),
       failure_number::kUnspecified,
       {"failed (HTTP status 503)"}},
      {Http("200 OK", kXml, test::Fault("Told", "in words")),
       failure_number::kSyntax,
       {"reports: Told: in words"}},
      {Http("200 OK", kXml, packed.substr(0, packed.size() / 2), "Content-Encoding: gzip\r\n"),
       failure_number::kUnspecified,
       {"ended its answer too early"}},
      {Http("200 OK", kXml, "\x1f\x8b nonsense", "Content-Encoding: gzip\r\n"),
       failure_number::kUnspecified,
       {"whose compression is damaged"}},
      {{half + "Content-Length: 90000\r\n\r\n" + good.substr(0, 500), false, true},
       failure_number::kTimeout,
       {"sent nothing for 1 seconds (IdleSeconds", "begins: <?xml"}},
      {{"", false, true}, failure_number::kTimeout, {"sent nothing for 1 seconds (IdleSeconds"}},
  };
  for (const auto& test : kCases) {
    ScriptedServer http([&](const std::string&) { return test.reply; });
    Server server(http.address() + "?password=hidden", Hasty());
    int32_t number = 0;
    const std::string told = Ask(server, &number);
    EXPECT_EQ(number, test.number) << told;
    EXPECT_NE(told.find("The cube server " + http.address() + " "), std::string::npos) << told;
    EXPECT_EQ(told.find("hidden"), std::string::npos) << told;
    for (const char* words : test.says) {
      EXPECT_NE(told.find(words), std::string::npos) << words << "\n  is not in: " << told;
    }
  }
}

TEST(Faults, LeaveTheConnectionUsable) {
  int turn = 0;
  ScriptedServer http([&](const std::string&) -> Reply {
    ++turn;
    if (turn == 2) return Http("200 OK", "text/html", "<html>");
    if (turn == 4) return {Http("200 OK", kXml, Good()).bytes, true};
    return Http("200 OK", kXml, turn == 3 ? Gzipped(Good()) : Good(),
                turn == 3 ? "Content-Encoding: gzip\r\n" : "");
  });
  Server server(http.address(), Hasty());
  EXPECT_EQ(Ask(server), "5");
  EXPECT_NE(Ask(server).find("HTML"), std::string::npos);
  EXPECT_EQ(Ask(server), "5");
  EXPECT_EQ(Ask(server), "5");
  EXPECT_EQ(http.connections(), 1);  // kept all the while
  EXPECT_EQ(Ask(server), "5");       // the server had closed it
  EXPECT_EQ(http.connections(), 2);
  EXPECT_EQ(http.requests(), 5);
}

TEST(Faults, OfAServerThatIsSlowOrGone) {
  XmlaSettings settings = Hasty();
  settings.idle_seconds = 0;
  settings.total_seconds = 1;
  int32_t number = 0;
  ScriptedServer http([](const std::string&) { return Reply{"", false, true}; });
  Server slow(http.address(), settings);
  EXPECT_NE(Ask(slow, &number).find("did not finish its answer within 1 seconds (TotalSeconds"),
            std::string::npos);
  EXPECT_EQ(number, failure_number::kTimeout);

  std::string address;
  {
    address = ScriptedServer([](const std::string&) { return Reply{}; }).address();
  }
  Server gone(address, Hasty());
  EXPECT_NE(Ask(gone).find("takes no connection"), std::string::npos);
  Server nowhere("http://no-such-host.invalid/xmla", Hasty());
  EXPECT_NE(Ask(nowhere).find("is not known by that name"), std::string::npos);
  Server plain("https" + http.address().substr(4), Hasty());
  EXPECT_NE(Ask(plain).find("The cube server https://"), std::string::npos);
}

TEST(Faults, CancellingEndsAQuestionSoon) {
  ScriptedServer http([](const std::string&) { return Reply{"", false, true}; });
  XmlaSettings patient;
  Server server(http.address(), patient);
  const auto start = std::chrono::steady_clock::now();
  std::thread other([&] {
    while (http.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server.Cancel();
  });
  int32_t number = 0;
  EXPECT_NE(Ask(server, &number).find("was cancelled"), std::string::npos);
  EXPECT_EQ(number, kQueryCancelled);
  other.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(Faults, PasswordsGoToTheServerAndNowhereElse) {
  std::string seen;
  ScriptedServer http([&](const std::string& request) {
    seen += request;
    const bool known = request.find("Authorization: Basic bWU6c2VjcmV0") != std::string::npos;
    return known ? Http("200 OK", kXml, Good())
                 : Http("401 No", "", "", "WWW-Authenticate: Basic realm=\"x\"\r\n");
  });
  XmlaSettings settings = Hasty();
  settings.user = "me";
  settings.password = "secret";
  Server server(http.address(), settings);
  EXPECT_EQ(Ask(server), "5");
  EXPECT_NE(seen.find("SOAPAction: \"urn:schemas-microsoft-com:xml-analysis:Execute\""),
            std::string::npos);
  EXPECT_NE(seen.find("Content-Type: text/xml; charset=utf-8"), std::string::npos);
  settings.password = "wrong-secret";
  Server refused(http.address(), settings);
  const std::string told = Ask(refused);
  EXPECT_NE(told.find("status 401"), std::string::npos) << told;
  EXPECT_EQ(told.find("wrong"), std::string::npos) << told;
  try {
    Server in_address("http://me:secret@127.0.0.1/xmla", settings);
    ADD_FAILURE() << "a password in the address was taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.description().find("secret"), std::string::npos);
  }
}

}  // namespace
}  // namespace vok::xmla
