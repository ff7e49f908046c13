// Exchange: the server's output read with its own framing class, so that a test sees exactly the
// messages a client would.
#include "Exchange.h"

#include <algorithm>
#include <sstream>

#include "MessageStream.h"
#include "Server.h"

namespace quillet::lsp::test {

// The length is taken from the dumped string, so it counts UTF-8 bytes and not characters: an é in
// the message adds two.
std::string Framed(const Json& message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Json Session::AnswerTo(const Json& id) const {
  for (const Json& message : written) {
    // A request the server sends, such as workspace/applyEdit, has an id too and could share the
    // number; having a method tells it from an answer. The first match wins.
    if (message.contains("id") && message["id"] == id && !message.contains("method")) {
      return message;
    }
  }
  return nullptr;
}

std::vector<Json> Session::Notifications(const std::string& method) const {
  std::vector<Json> found;
  for (const Json& message : written) {
    // An answer has no method, so the default "" keeps it from matching or throwing. Ids are not
    // looked at, so requests the server sends are found here as well.
    if (message.value("method", "") == method) {
      found.push_back(message);
    }
  }
  return found;
}

Session RunOver(const std::string& input) {
  std::istringstream in(input);
  return RunOver(in);
}

Session RunOver(std::istream& in) {
  std::ostringstream out;
  MessageStream stream(in, out);
  Server server(stream);
  Session session;
  session.status = server.Run();
  // The output is read back only after Run has returned, when it is complete. The reader needs an
  // output stream to be built, but nothing is written to that one.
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
  // The id 1000 stays clear of the small ids tests give their own requests, since AnswerTo returns
  // the first answer with a given id.
  return Request(1000, "initialize", initializeParams) +
         Notification("initialized", Json::object());
}

std::string Opened(const std::string& uri, const std::string& text) {
  return Notification(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "cpp"}, {"version", 1}, {"text", text}}}});
}

OversizedInput::OversizedInput(const std::string& before, std::size_t claimed, std::string after)
    : m_header(before + "Content-Length: " + std::to_string(claimed) + "\r\n\r\n"),
      m_left(claimed),
      m_after(std::move(after)) {
  setg(m_header.data(), m_header.data(), m_header.data() + m_header.size());
}

// Called whenever the current get area is used up: first the header set in the constructor, then
// the claimed bytes block by block, then m_after. The same 65,536-byte block is served again and
// again, the last time cut to what is left: a claim of 268,435,457 bytes takes 4,096 full blocks
// and one of a single byte.
OversizedInput::int_type OversizedInput::underflow() {
  if (m_left > 0) {
    const std::size_t size = std::min(m_left, m_block.size());
    m_left -= size;
    setg(m_block.data(), m_block.data(), m_block.data() + size);
    return traits_type::to_int_type(m_block[0]);
  }
  // The flag lets the tail be served once and then the end be reported. An empty tail has no first
  // byte to return, so it goes straight to the end.
  if (!m_afterGiven && !m_after.empty()) {
    m_afterGiven = true;
    setg(m_after.data(), m_after.data(), m_after.data() + m_after.size());
    return traits_type::to_int_type(m_after[0]);
  }
  return traits_type::eof();
}

}  // namespace quillet::lsp::test
