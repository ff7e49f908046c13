// The protocol layer as tables of messages and answers: every fault a client or a stream can
// make is answered (or refused) and the server goes on answering; shutdown and exit end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Exchange.h"
#include "MessageStream.h"

namespace quillet::lsp::test {
namespace {

// Feeds whole sessions of framed messages to the server through RunOver and checks the answers,
// notifications and exit status kept in the returned Session. Sessions begin with Started(), whose
// initialize is answered under id 1000, save in the cases about what comes before it. Two tests
// are driven by tables: a row's input gets a session of its own, and its Expected list says which
// ids are answered with an error code or a result. AnswerTo gives a null Json for an id without an
// answer, so silence can be tested too.
const std::string kUri = "file:///work/a.cpp";

// The numbers are signed so that a case can send -1 and -5, which the server must refuse and not
// clamp.
Json HoverParams(const std::string& uri, int line, int character) {
  return {{"textDocument", {{"uri", uri}}},
          {"position", {{"line", line}, {"character", character}}}};
}

// What a request of the case is answered with: an error code, or a result.
struct Expected {
  // In the fault table 90 and 91 belong to the requests after the fault and 1000 to initialize, so
  // a case needs other ids.
  int id;
  int errorCode;  // 0: a result
};

struct FaultCase {
  const char* name;
  std::string input;  // after which a hover (id 90) and shutdown (id 91) must still be answered
  std::vector<Expected> answers;
  bool nullIdError;  // an error answered with id null (the message had none to answer)
};

// The JSON alone, without its header, so that a case can put a wrong Content-Length before it.
std::string Body(const Json& message) { return message.dump(); }

std::vector<FaultCase> FaultCases() {
  const std::string hover = Body({{"jsonrpc", "2.0"},
                                  {"id", 2},
                                  {"method", "textDocument/hover"},
                                  {"params", HoverParams(kUri, 0, 0)}});
  // The first two headers count their bodies rightly (6 bytes for {oops}, 2 for []), so only the
  // content is at fault. With a length of 10, ten bytes of the hover are parsed alone and fail,
  // and the rest is passed over up to request 3. With 30 bytes too many, the start of request 3 is
  // swallowed with the hover, so nothing is expected for 3 and 4 must be answered. The shutdown
  // with an object as id must not take effect, or hover 90 would be refused.
  return {
      {"malformed JSON", "Content-Length: 6\r\n\r\n{oops}", {}, true},
      {"no object", "Content-Length: 2\r\n\r\n[]", {}, true},
      {"unknown method", Request(2, "textDocument/rename", Json::object()), {{2, -32601}}, false},
      {"unopened document",
       Request(2, "textDocument/hover", HoverParams("file:///never.cpp", 0, 0)),
       {{2, -32803}},
       false},
      {"parameters of another shape",
       Request(2, "textDocument/codeAction", {{"textDocument", {{"uri", kUri}}}}),
       {{2, -32602}},
       false},
      {"a position of negative numbers",
       Request(2, "textDocument/hover", HoverParams(kUri, -1, -5)),
       {{2, -32602}},
       false},
      {"initialize twice",
       Request(2, "initialize", {{"capabilities", Json::object()}}),
       {{2, -32600}},
       false},
      {"an id that is an object",
       Framed({{"jsonrpc", "2.0"}, {"id", {{"a", 1}}}, {"method", "shutdown"}}),
       {},
       true},
      {"unknown command",
       Request(2, "workspace/executeCommand",
               {{"command", "other.command"}, {"arguments", Json::array()}}),
       {{2, -32602}},
       false},
      {"paste without its argument",
       Request(2, "workspace/executeCommand", {{"command", "quillet.insertLiteral"}}),
       {{2, -32602}},
       false},
      {"a Content-Length shorter than the body",
       "Content-Length: 10\r\n\r\n" + hover +
           Request(3, "textDocument/hover", HoverParams(kUri, 0, 20)),
       {{3, 0}},
       true},
      {"a Content-Length longer than the body",
       "Content-Length: " + std::to_string(hover.size() + 30) + "\r\n\r\n" + hover +
           Request(3, "textDocument/hover", HoverParams(kUri, 0, 20)) +
           Request(4, "textDocument/hover", HoverParams(kUri, 0, 20)),
       {{4, 0}},
       true},
      {"junk before a header",
       "garbage without a line break" + Request(2, "textDocument/hover", HoverParams(kUri, 0, 20)),
       {{2, 0}},
       false},
      {"a range past the end",
       Request(2, "textDocument/codeAction",
               {{"textDocument", {{"uri", kUri}}},
                {"range",
                 {{"start", {{"line", 0}, {"character", 12}}},
                  {"end", {{"line", 99}, {"character", 99}}}}}}),
       {{2, 0}},
       false},
      {"a Content-Length that is no number",
       "Content-Length: twelve\r\n\r\n" +
           Request(2, "textDocument/hover", HoverParams(kUri, 0, 20)),
       {{2, 0}},
       false},
  };
}

TEST(ProtocolTest, EveryFaultIsAnsweredAndTheServerGoesOn) {
  for (const FaultCase& fault : FaultCases()) {
    // An ASSERT ends the whole test and not just the row, so the trace has to name the row it
    // stopped in.
    SCOPED_TRACE(fault.name);
    // The document is opened before the fault, so hover 90 also shows that its text is still held
    // afterwards.
    const Session session =
        RunOver(Started() + Opened(kUri, "auto s = \"text\";\n") + fault.input +
                Request(90, "textDocument/hover", HoverParams(kUri, 0, 11)) +
                Request(91, "shutdown", nullptr) + Notification("exit", nullptr));
    for (const Expected& expected : fault.answers) {
      const Json answer = session.AnswerTo(expected.id);
      ASSERT_FALSE(answer.is_null()) << "no answer to " << expected.id;
      if (expected.errorCode == 0) {
        EXPECT_TRUE(answer.contains("result")) << answer.dump();
      } else {
        ASSERT_TRUE(answer.contains("error")) << answer.dump();
        EXPECT_EQ(answer["error"]["code"], expected.errorCode) << answer.dump();
      }
    }
    // Compared both ways: a row without nullIdError must have no answer with id null.
    EXPECT_EQ(!session.AnswerTo(nullptr).is_null(), fault.nullIdError);
    if (fault.nullIdError) {
      EXPECT_TRUE(session.AnswerTo(nullptr).contains("error"));
    }
    // Character 11 is the e inside the literal, which spans characters 9 to 14; the six characters
    // compared are the literal with both quotes.
    EXPECT_EQ(session.AnswerTo(90)["result"]["contents"]["value"].get<std::string>().substr(0, 6),
              "\"text\"");
    EXPECT_TRUE(session.AnswerTo(91).contains("result"));
    // Shutdown 91 comes before exit, hence 0; an exit without it gives 1.
    EXPECT_EQ(session.status, 0);
  }
}

TEST(ProtocolTest, AMessageOverTheLimitIsRefusedAndTheNextAnswered) {
  const std::string after = Request(2, "textDocument/hover", HoverParams(kUri, 0, 0)) +
                            Request(3, "shutdown", nullptr) + Notification("exit", nullptr);
  // A stream buffer in place of a string: the opening messages, a message size one byte over the
  // limit, then the requests after it. It must outlive the istream that reads from it.
  OversizedInput oversized(Started() + Opened(kUri, "auto s = \"text\";\n"), kMaxMessageBytes + 1,
                           after);
  std::istream in(&oversized);
  const Session session = RunOver(in);
  // The refusal has id null. Requests 2 and 3 are looked up as well, since the reader must find
  // the next header behind the refused body.
  const Json refusal = session.AnswerTo(nullptr);
  ASSERT_TRUE(refusal.contains("error"));
  EXPECT_EQ(refusal["error"]["code"], -32600);
  EXPECT_TRUE(session.AnswerTo(2)["result"].is_null());
  EXPECT_TRUE(session.AnswerTo(3).contains("result"));
  EXPECT_EQ(session.status, 0);
}

// What is asked before initialize, and how the session ends.
struct LifeCase {
  const char* name;
  std::string input;
  std::vector<Expected> answers;
  // 0 when a shutdown was accepted before the session ended, whether by exit or by the end of the
  // input; otherwise 1.
  int status;
  int unanswered = 0;  // the id of a request that must get no answer
};

TEST(ProtocolTest, TheSessionsLife) {
  // A shutdown refused before initialize does not count, so the exit after it gives status 1. A
  // hover refused before initialize does no harm to the initialize that follows, as the result
  // under 1000 shows. In the last row the second shutdown stands behind exit and must stay
  // unanswered.
  const std::vector<LifeCase> cases = {
      {"a request before initialize",
       Request(1, "textDocument/hover", HoverParams(kUri, 0, 0)) + Started() +
           Request(2, "shutdown", nullptr) + Notification("exit", nullptr),
       {{1, -32002}, {1000, 0}, {2, 0}},
       0},
      {"shutdown before initialize",
       Request(1, "shutdown", nullptr) + Notification("exit", nullptr),
       {{1, -32002}},
       1},
      {"exit without shutdown", Started() + Notification("exit", nullptr), {{1000, 0}}, 1},
      {"the input ends without exit", Started() + Request(2, "shutdown", nullptr), {{2, 0}}, 0},
      {"a request after shutdown",
       Started() + Request(2, "shutdown", nullptr) +
           Request(3, "textDocument/hover", HoverParams(kUri, 0, 0)) +
           Notification("exit", nullptr),
       {{2, 0}, {3, -32600}},
       0},
      {"nothing after exit",
       Started() + Request(2, "shutdown", nullptr) + Notification("exit", nullptr) +
           Request(3, "shutdown", nullptr),
       {{2, 0}},
       0,
       3},
  };
  for (const LifeCase& life : cases) {
    SCOPED_TRACE(life.name);
    const Session session = RunOver(life.input);
    for (const Expected& expected : life.answers) {
      const Json answer = session.AnswerTo(expected.id);
      ASSERT_FALSE(answer.is_null()) << "no answer to " << expected.id;
      if (expected.errorCode == 0) {
        EXPECT_TRUE(answer.contains("result")) << answer.dump();
      } else {
        EXPECT_EQ(answer["error"]["code"], expected.errorCode) << answer.dump();
      }
    }
    if (life.unanswered != 0) {
      EXPECT_TRUE(session.AnswerTo(life.unanswered).is_null());
    }
    EXPECT_EQ(session.status, life.status);
  }
}

TEST(ProtocolTest, NotificationsAndTheClientsAnswersAreNeverAnswered) {
  // The message with id 1 has a result and no method: it is a client's answer and must not be
  // taken for a request. The didChange names a document that was not opened, and even that brings
  // no error, as a notification has no id to answer to.
  const Session session =
      RunOver(Started() + Notification("$/cancelRequest", {{"id", 1}}) +
              Notification("workspace/didChangeConfiguration", Json::object()) +
              Framed({{"jsonrpc", "2.0"}, {"id", 1}, {"result", {{"applied", true}}}}) +
              Notification("textDocument/didChange", {{"textDocument", {{"uri", "file:///x"}}}}) +
              Request(2, "shutdown", nullptr) + Notification("exit", nullptr));
  // The answers to initialize and shutdown, and nothing else.
  ASSERT_EQ(session.written.size(), 2u);
  EXPECT_EQ(session.written[0]["id"], 1000);
  EXPECT_EQ(session.written[1]["id"], 2);
}

TEST(ProtocolTest, InitializeOffersWhatTheServerDoes) {
  const Session utf16 = RunOver(Started());
  const Json capabilities = utf16.AnswerTo(1000)["result"]["capabilities"];
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);
  EXPECT_EQ(capabilities["textDocumentSync"]["openClose"], true);
  // Arrays compare element by element, so the order of the kinds counts.
  EXPECT_EQ(capabilities["codeActionProvider"]["codeActionKinds"],
            Json::array({"refactor.rewrite", "quickfix"}));
  EXPECT_EQ(capabilities["hoverProvider"], true);
  EXPECT_EQ(capabilities["executeCommandProvider"]["commands"],
            Json::array({"quillet.insertLiteral"}));
  // The client lists utf-32 first, yet utf-8 is chosen: the server does not simply take the first
  // entry.
  const Session utf8 = RunOver(Started(
      {{"capabilities", {{"general", {{"positionEncodings", {"utf-32", "utf-8", "utf-16"}}}}}}}));
  EXPECT_EQ(utf8.AnswerTo(1000)["result"]["capabilities"]["positionEncoding"], "utf-8");
}

TEST(ProtocolTest, ABadOptionIsShownAsAnError) {
  const Session session = RunOver(Started(
      {{"capabilities", Json::object()}, {"initializationOptions", {{"options", "--prefix=u9"}}}}));
  // The bad option does not make initialize fail: one notification names the option, and request
  // 1000 still gets its result.
  const std::vector<Json> shown = session.Notifications("window/showMessage");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["params"]["type"], 1);
  EXPECT_NE(shown[0]["params"]["message"].get<std::string>().find("--prefix"), std::string::npos);
  EXPECT_TRUE(session.AnswerTo(1000).contains("result"));
}

}  // namespace
}  // namespace quillet::lsp::test
