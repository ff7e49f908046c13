// Exchange: a session with the server held in memory: the messages a client sends, framed, and
// the messages the server wrote back, read from its framing.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

#include "Protocol.h"

namespace quillet::lsp::test {

// One framed message.
[[nodiscard]] std::string Framed(const Json& message);

struct Session {
  std::vector<Json> written;  // every message the server wrote, in order
  int status = -1;            // what Server::Run gave
  // The answer to the request of this id; null when there is none.
  [[nodiscard]] Json AnswerTo(const Json& id) const;
  // The notifications of this method, in order.
  [[nodiscard]] std::vector<Json> Notifications(const std::string& method) const;
};

// Runs the server over these bytes to their end.
[[nodiscard]] Session RunOver(const std::string& input);

// The requests and notifications a client starts with: initialize (with these params) and
// initialized.
[[nodiscard]] std::string Started(const Json& initializeParams = {
                                      {"capabilities", Json::object()}});
[[nodiscard]] std::string Request(int id, const std::string& method, const Json& params);
[[nodiscard]] std::string Notification(const std::string& method, const Json& params);
[[nodiscard]] std::string Opened(const std::string& uri, const std::string& text);

// `before`, a header that claims `claimed` bytes, that many bytes (made as they are read, never
// held), and `after`.
class OversizedInput : public std::streambuf {
 public:
  OversizedInput(const std::string& before, std::size_t claimed, std::string after);

 protected:
  int_type underflow() override;

 private:
  std::string m_header;
  std::size_t m_left;
  std::string m_block = std::string(1 << 16, ' ');
  std::string m_after;
  bool m_afterGiven = false;
};

// Runs the server over a stream to its end.
[[nodiscard]] Session RunOver(std::istream& in);

}  // namespace quillet::lsp::test
