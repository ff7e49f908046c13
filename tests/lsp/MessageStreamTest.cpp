// The framing alone: headers in any case and order, bodies of any bytes, and a body over the
// limit skipped without being held, the message after it read as ever.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Exchange.h"
#include "MessageStream.h"

namespace quillet::lsp {
namespace {

using namespace std::string_literals;

// Refused messages are collected along with the good ones, in order. The end itself is not, so
// input without a whole message gives an empty vector.
std::vector<MessageStream::Read> ReadAll(std::istream& in) {
  std::ostringstream out;
  MessageStream stream(in, out);
  std::vector<MessageStream::Read> reads;
  for (MessageStream::Read read = stream.Next(); read.got != MessageStream::Got::kEnd;
       read = stream.Next()) {
    reads.push_back(read);
  }
  return reads;
}

TEST(MessageStreamTest, ReadsHeadersAsTheProtocolAllowsThem) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> bodies;
  };
  // The s suffix on the case with any bytes keeps the NUL: as a plain C string, both input and
  // body would stop before it. In the junk case no line break parts the 10,000 x from
  // Content-Length, and the length must still be found.
  const std::vector<Case> cases = {
      {"one message", "Content-Length: 2\r\n\r\n{}", {"{}"}},
      {"a type before the length",
       "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: 3\r\n\r\n[1]",
       {"[1]"}},
      {"any case, blanks around the number", "content-LENGTH:\t 4 \r\n\r\nnull", {"null"}},
      {"LF alone ends a header line", "Content-Length: 2\n\n{}", {"{}"}},
      {"bodies of any bytes, CR LF among them",
       "Content-Length: 4\r\n\r\n\r\n\0\xff"s,
       {"\r\n\0\xff"s}},
      {"two in a row", "Content-Length: 1\r\n\r\n1Content-Length: 1\r\n\r\n2", {"1", "2"}},
      {"a body cut short by the end", "Content-Length: 10\r\n\r\n{}", {}},
      {"no headers at all", "{\"jsonrpc\":\"2.0\"}", {}},
      {"a header line of junk, long",
       std::string(10000, 'x') + "Content-Length: 2\r\n\r\n{}",
       {"{}"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::istringstream in(test.input);
    const std::vector<MessageStream::Read> reads = ReadAll(in);
    // Stops the case on a wrong count, since the loop indexes both vectors by the same number.
    ASSERT_EQ(reads.size(), test.bodies.size());
    for (std::size_t index = 0; index < reads.size(); ++index) {
      EXPECT_EQ(reads[index].got, MessageStream::Got::kMessage);
      EXPECT_EQ(reads[index].body, test.bodies[index]);
    }
  }
}

// One byte over the limit is the smallest body that must be refused. The second read shows that
// exactly the claimed bytes were skipped: the next header begins right after them. OversizedInput
// makes the body as it is read, so the test does not hold 256 MiB either.
TEST(MessageStreamTest, RefusesABodyOverTheLimitAndReadsTheNextMessage) {
  test::OversizedInput source("", kMaxMessageBytes + 1, "Content-Length: 2\r\n\r\n{}");
  std::istream in(&source);
  const std::vector<MessageStream::Read> reads = ReadAll(in);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].got, MessageStream::Got::kRefused);
  EXPECT_NE(reads[0].problem.find("268435457 bytes"), std::string::npos);
  EXPECT_EQ(reads[1].got, MessageStream::Got::kMessage);
  EXPECT_EQ(reads[1].body, "{}");
}

// The body has 10 characters but 14 bytes: é takes two and 😀 four, the other eight one each. A
// length counted in characters or UTF-16 units would fail here.
TEST(MessageStreamTest, WritesTheLengthInBytes) {
  std::istringstream in;
  std::ostringstream out;
  MessageStream stream(in, out);
  ASSERT_TRUE(stream.Write("{\"a\":\"é😀\"}"));
  EXPECT_EQ(out.str(), "Content-Length: 14\r\n\r\n{\"a\":\"é😀\"}");
}

}  // namespace
}  // namespace quillet::lsp
