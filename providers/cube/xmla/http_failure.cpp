#include "providers/cube/xmla/http_failure.h"

#include <algorithm>
#include <cctype>

#include "platform/query_stop.h"
#include "platform/shown_text.h"
#include "providers/cube/xmla/login.h"

namespace vok::xmla {
namespace {

std::string TheServer(const std::string& address) { return "The cube server " + address + " "; }

/// The first line that is not blank.
std::string FirstLine(std::string_view beginning) {
  const std::size_t start = beginning.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  const std::string_view line = beginning.substr(start);
  return Excerpt(line.substr(0, line.find_first_of("\r\n")));
}

std::string Quoted(std::string_view beginning) {
  const std::string line = FirstLine(beginning);
  return line.empty() ? "" : " Its answer begins: " + line;
}

bool StartsWith(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  return std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
    return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
  });
}

/// What is known by its first letters not to be XML; "" for anything else.
std::string KnownKind(const std::string& content_type, std::string_view beginning) {
  const std::string line = FirstLine(beginning);
  const std::string named =
      content_type.empty() ? "" : " (Content-Type " + Excerpt(content_type) + ")";
  if (StartsWith(line, "<!doctype html") || StartsWith(line, "<html")) {
    return "an HTML page" + named +
           " instead of XML: often a login page, or the address of another service";
  }
  if (line.starts_with('{') || line.starts_with('[')) {
    return "JSON" + named + " instead of XML: the address is probably that of another service";
  }
  return {};
}

std::string Kind(const std::string& content_type, std::string_view beginning) {
  if (beginning.empty()) return "nothing";
  std::string known = KnownKind(content_type, beginning);
  if (!known.empty()) return known;
  return content_type.empty() ? "something else than XML"
                              : "the Content-Type " + Excerpt(content_type) + " instead of XML";
}

Failure Unspecified(const std::string& text) { return {failure_number::kUnspecified, text}; }

std::string Seconds(int seconds, const char* key) {
  return std::to_string(seconds) + " seconds (" + key + " in Qel.ini, section [Xmla])";
}

Failure TimedOut(const std::string& what, std::string_view beginning, const std::string& address) {
  return {failure_number::kTimeout,
          TheServer(address) + what + ". Ask for less, or allow more time." + Quoted(beginning)};
}

/// What happened, with the library's words in place of "%", and what to do.
std::string TransferText(TransferEnd end) {
  switch (end) {
    case TransferEnd::kBadAddress:
      return "cannot be asked, its address is not valid: %.";
    case TransferEnd::kUnknownHost:
      return "is not known by that name: %. Check the address and the network.";
    case TransferEnd::kNoConnection:
      return "takes no connection: %. Is it running?";
    case TransferEnd::kUntrusted:
      return "cannot be trusted: %. Have this system trust its certificate authority, or, but on "
             "Windows, name the authority's file as CaFile in Qel.ini, section [Xmla].";
    case TransferEnd::kNotSecure:
      return "makes no secure connection: %. Is it a server for https?";
    case TransferEnd::kNotHttp:
      return "does not speak HTTP: %.";
    case TransferEnd::kNoAnswer:
      return "closed the connection without an answer: %. See its log, and try again.";
    case TransferEnd::kCutShort:
      return "ended its answer too early: %. See its log, and try again.";
    case TransferEnd::kDamaged:
      return "sent an answer whose compression is damaged: %.";
    default:
      return "could not be asked: %.";
  }
}

std::string LoginAdvice(const HttpHead& head) {
  if (!head.no_login.empty())
    return "Those that are set were not sent to it: " + head.no_login + ".";
  return "Set User, Password and Server in Qel.ini, section [Xmla], or VOKCUBE_XMLA_USER, "
         "VOKCUBE_XMLA_PASSWORD and VOKCUBE_XMLA_SERVER.";
}

Failure CancelledFailure(const std::string& address) {
  return {kQueryCancelled, "The question to the cube server " + address + " was cancelled."};
}

}  // namespace

Failure TransferFailure(const Transfer& transfer, const HttpSettings& settings,
                        std::string_view beginning, const std::string& address) {
  switch (transfer.end) {
    case TransferEnd::kCancelled:
      return CancelledFailure(address);
    case TransferEnd::kConnectSeconds:
      return TimedOut("did not take the connection within " +
                          Seconds(settings.connect_seconds, "ConnectSeconds"),
                      beginning, address);
    case TransferEnd::kIdleSeconds:
      return TimedOut("sent nothing for " + Seconds(settings.idle_seconds, "IdleSeconds"),
                      beginning, address);
    case TransferEnd::kTotalSeconds:
      return TimedOut(
          "did not finish its answer within " + Seconds(settings.total_seconds, "TotalSeconds"),
          beginning, address);
    default:
      std::string text = TransferText(transfer.end);
      text.replace(text.find('%'), 1, OneLine(WithoutSecrets(transfer.words, settings)));
      return Unspecified(TheServer(address) + text + Quoted(beginning));
  }
}

Failure TooLargeFailure(const HttpSettings& settings, const std::string& address) {
  return Unspecified(TheServer(address) + "sent more than " +
                     std::to_string(settings.answer_megabytes) +
                     " megabytes (AnswerMegabytes in Qel.ini, section [Xmla]). Ask for less, or "
                     "allow more.");
}

Failure AnswerFailure(const HttpHead& head, std::string_view beginning,
                      const std::string& address) {
  const std::string status = "(HTTP status " + std::to_string(head.status) + ")";
  switch (head.status) {
    case 200:
      return Unspecified(TheServer(address) + "answered with " +
                         Kind(head.content_type, beginning) + "." + Quoted(beginning));
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
      return Unspecified(TheServer(address) + "redirects to " +
                         (head.location.empty() ? "another address" : Excerpt(head.location)) +
                         " " + status +
                         ", which is not followed. If you trust that address, name it as "
                         "the cube file.");
    case 401:
      return {failure_number::kReadOnly, TheServer(address) + "asks for a user and a password " +
                                             "that it accepts " + status + ". " +
                                             LoginAdvice(head) + Quoted(beginning)};
    case 407:
      return {failure_number::kReadOnly,
              "The proxy before the cube server " + address +
                  " asks for a user and a password that it accepts " + status +
                  ". Write them into Proxy in Qel.ini, section [Xmla], or into VOKCUBE_XMLA_PROXY, "
                  "as http://user:password@host:port." +
                  Quoted(beginning)};
    case 403:
      return {failure_number::kReadOnly,
              TheServer(address) + "refuses this user " + status + "." + Quoted(beginning)};
    case 404:
      return Unspecified(TheServer(address) + "has nothing at this address " + status +
                         ". Check the path, often /xmla." + Quoted(beginning));
    default:
      return Unspecified(TheServer(address) + "failed " + status + ". See its log." +
                         Quoted(beginning));
  }
}

Failure ContentFailure(const HttpHead& head, const std::string& why, std::string_view beginning,
                       const std::string& address) {
  const std::string known = KnownKind(head.content_type, beginning);
  if (!known.empty()) return AnswerFailure(head, beginning, address);
  return Unspecified(TheServer(address) + "sent an answer that cannot be read: " + why + "." +
                     Quoted(beginning));
}

Failure CutShortFailure(std::string_view beginning, const std::string& address) {
  return Unspecified(TheServer(address) +
                     "ended its answer too early, in the middle of the XML. See its log, and try "
                     "again." +
                     Quoted(beginning));
}

}  // namespace vok::xmla
