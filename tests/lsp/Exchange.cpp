// Exchange: the server's output read with its own framing class, so that a test sees exactly the
// messages a client would.
#include "Exchange.h"

#include <sstream>

#include "MessageStream.h"
#include "Server.h"

namespace quillet::lsp::test {

std::string Framed(const Json& message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Json Session::AnswerTo(const Json& id) const {
  for (const Json& message : written) {
    if (message.contains("id") && message["id"] == id && !message.contains("method")) {
      return message;
    }
  }
  return nullptr;
}

std::vector<Json> Session::Notifications(const std::string& method) const {
  std::vector<Json> found;
  for (const Json& message : written) {
    if (message.value("method", "") == method) {
      found.push_back(message);
    }
  }
  return found;
}

Session RunOver(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  MessageStream stream(in, out);
  Server server(stream);
  Session session;
  session.status = server.Run();
  std::istringstream written(out.str());
  std::ostringstream unused;
  MessageStream reader(written, unused);
  for (MessageStream::Read read = reader.Next(); read.got != MessageStream::Got::kEnd;
       read = reader.Next()) {
    session.written.push_back(Json::parse(read.body));
  }
  return session;
}

std::string Request(int id, const std::string& method, const Json& params) {
  return Framed({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
}

std::string Notification(const std::string& method, const Json& params) {
  return Framed({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

std::string Started(const Json& initializeParams) {
  return Request(1000, "initialize", initializeParams) +
         Notification("initialized", Json::object());
}

std::string Opened(const std::string& uri, const std::string& text) {
  return Notification(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "cpp"}, {"version", 1}, {"text", text}}}});
}

}  // namespace quillet::lsp::test
