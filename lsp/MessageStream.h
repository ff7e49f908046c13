// MessageStream: the language server protocol's framing over a pair of byte streams: each
// message is headers (Content-Length among them), a blank line, then that many bytes of JSON.
// Knows nothing of what the messages say.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace quillet::lsp {

// The largest body read; a longer one is skipped unread.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{256} << 20;

class MessageStream {
 public:
  MessageStream(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

  enum class Got {
    kMessage,  // `body` holds one message's bytes, as they came: the caller reads its JSON
    kRefused,  // a message could not be taken (`problem` says why); the stream goes on
    kEnd,      // the input ended
  };
  struct Read {
    Got got = Got::kEnd;
    std::string body;
    std::string problem;
  };
  // The next message. Bytes that are no header are stepped over up to the next
  // Content-Length, so that a message whose length lied does not lose those after it.
  [[nodiscard]] Read Next();

  // Writes one message with its header and flushes it; false when the output failed.
  bool Write(std::string_view body);

 private:
  // One header line without its line break; false at the input's end.
  bool HeaderLine(std::string& line);

  std::istream& m_in;
  std::ostream& m_out;
};

}  // namespace quillet::lsp
