// MessageStream: headers read a byte at a time (they are a few dozen bytes), bodies in one read.
#include "MessageStream.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "quillet/Concatenated.h"

namespace quillet::lsp {
namespace {

// Reads and writes messages framed by a Content-Length header. Next takes lines from HeaderLine
// until a blank one follows a valid length, then reads a body of that size. A body over the limit
// is read past and refused, which leaves the stream at the message after it. Input that ends
// early, in the headers or in the body, is reported as the end. Nothing but the streams' own state
// lasts from one call to the next.
constexpr std::string_view kLengthHeader = "content-length:";
// A header line longer than this is no header: only its tail is kept, where a Content-Length
// that follows junk may begin.
constexpr std::size_t kMaxHeaderLine = 4096;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char past 0x7F can have.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char byte) { return static_cast<char>(std::tolower(byte)); });
  return lowered;
}

}  // namespace

bool MessageStream::HeaderLine(std::string& line) {
  line.clear();
  for (;;) {
    const int byte = m_in.get();
    if (byte == std::char_traits<char>::eof()) {
      return false;
    }
    if (byte == '\n') {
      // Lines may end in "\r\n" or in "\n" alone. A last line with no break at all is given up as
      // the end of input.
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      return true;
    }
    line.push_back(static_cast<char>(byte));
    if (line.size() > kMaxHeaderLine) {
      // The tail is as long as the header's name, 15 bytes, so a name cut at this point is still
      // found once the rest of it arrives.
      line.erase(0, line.size() - kLengthHeader.size());
    }
  }
}

MessageStream::Read MessageStream::Next() {
  Read read;
  std::string line;
  bool lengthGiven = false;
  std::uint64_t length = 0;
  for (;;) {
    if (!HeaderLine(line)) {
      return read;
    }
    if (line.empty()) {
      // A blank line ends the headers only after a valid length; before that it is stepped over
      // like junk.
      if (lengthGiven) {
        break;
      }
      continue;
    }
    const std::string lowered = Lowered(line);
    const std::size_t at = lowered.find(kLengthHeader);
    if (at == std::string::npos) {
      // Another header (Content-Type), or junk, which is stepped over.
      continue;
    }
    std::string_view value = std::string_view(line).substr(at + kLengthHeader.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
      value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
      value.remove_suffix(1);
    }
    // The whole value must be a number that fits: "12x", an empty value or an overflow leaves
    // lengthGiven false, even after an earlier valid header.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    lengthGiven = error == std::errc() && end == value.data() + value.size();
  }
  if (length > kMaxMessageBytes) {
    // Skipped in blocks, never held.
    char block[65536];
    std::uint64_t left = length;
    // The last block is cut to what is left, so that no byte of the next message is taken.
    while (left > 0 && m_in.read(block, static_cast<std::streamsize>(
                                            std::min<std::uint64_t>(left, sizeof block)))) {
      left -= static_cast<std::uint64_t>(m_in.gcount());
    }
    read.got = Got::kRefused;
    read.problem =
        Concatenated({"a message of ", std::to_string(length), " bytes is over the limit of ",
                      std::to_string(kMaxMessageBytes), " bytes"});
    return read;
  }
  read.body.resize(static_cast<std::size_t>(length));
  m_in.read(read.body.data(), static_cast<std::streamsize>(length));
  // A short body means the input ended: the part read is dropped and `got` keeps its initial kEnd.
  // A length of 0 passes as a message with an empty body.
  if (static_cast<std::uint64_t>(m_in.gcount()) != length) {
    read.body.clear();
    return read;
  }
  read.got = Got::kMessage;
  return read;
}

bool MessageStream::Write(std::string_view body) {
  m_out << "Content-Length: " << body.size() << "\r\n\r\n";
  m_out.write(body.data(), static_cast<std::streamsize>(body.size()));
  // Without the flush the message could sit in the buffer while the client waits for it.
  m_out.flush();
  return static_cast<bool>(m_out);
}

}  // namespace quillet::lsp
