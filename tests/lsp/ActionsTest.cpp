// The code actions, the hover, the warnings and the paste command through the server, each
// result read back by the core's decoder: every literal holds exactly the text it was made of,
// and every re-spelling the value of the literal it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Exchange.h"
#include "LiteralIndex.h"
#include "quillet/Concatenated.h"
#include "quillet/LiteralRuns.h"

namespace quillet::lsp::test {
namespace {

const std::string kUri = "file:///work/a.cpp";

Json RangeJson(int startLine, int startCharacter, int endLine, int endCharacter) {
  return {{"start", {{"line", startLine}, {"character", startCharacter}}},
          {"end", {{"line", endLine}, {"character", endCharacter}}}};
}

Json CodeActionParams(const Json& range) {
  return {{"textDocument", {{"uri", kUri}}},
          {"range", range},
          {"context", {{"diagnostics", Json::array()}}}};
}

// The actions offered on the range of the text, by title, each its one edit's new text.
struct Offered {
  std::vector<std::string> titles;
  std::map<std::string, Json> actions;
  [[nodiscard]] std::string NewText(const std::string& title) const {
    const Json& edits = actions.at(title)["edit"]["changes"][kUri];
    EXPECT_EQ(edits.size(), 1u);
    return edits[0]["newText"].get<std::string>();
  }
};

Offered ActionsOn(const std::string& text, const Json& range,
                  const Json& initialize = {{"capabilities", Json::object()}}) {
  const Session session = RunOver(Started(initialize) + Opened(kUri, text) +
                                  Request(2, "textDocument/codeAction", CodeActionParams(range)));
  Offered offered;
  const Json answer = session.AnswerTo(2);
  EXPECT_TRUE(answer["result"].is_array()) << answer.dump();
  for (const Json& action : answer["result"]) {
    offered.titles.push_back(action["title"].get<std::string>());
    offered.actions[action["title"].get<std::string>()] = action;
  }
  return offered;
}

int Utf16Length(std::string_view utf8) {
  int units = 0;
  for (const char byte : utf8) {
    const auto lead = static_cast<unsigned char>(byte);
    units += (lead & 0xC0) == 0x80 ? 0 : lead >= 0xF0 ? 2 : 1;
  }
  return units;
}

// The texts of the issue: quotes, backslashes, tabs, ??=, %, é, 日本, 😀, CR LF and LF.
const std::vector<std::string> kTexts = {
    "say \"hi\" at 100% in C:\\dir",
    "tab\there ?\?= and ?\?/ and ?\?\?",
    "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
    "two\nlines\n",
    "crlf\r\nlines\r\n\r\nend",
    "lone\rcr and \x01 control",
    ")\" and )x\" inside",
};

TEST(ActionsTest, TextToLiteralHoldsExactlyTheSelectedText) {
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text);
    // The text on a line of its own, selected as Neovim selects lines: to one past the last.
    const std::string document = Concatenated({"x\n", text, "\ny"});
    // The last line the text is on, its line breaks counted as the protocol counts them.
    int lastLine = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const bool crLf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
      lastLine += (text[at] == '\n' || text[at] == '\r') && !crLf ? 1 : 0;
    }
    const Offered offered = ActionsOn(document, RangeJson(1, 0, lastLine, 200));
    ASSERT_EQ(offered.titles, (std::vector<std::string>{"Quillet: text to literal",
                                                        "Quillet: text to raw literal"}));
    // The end, past its line, is clamped to the line's end: the text's.
    const std::string& selected = text;
    for (const std::string& title : offered.titles) {
      SCOPED_TRACE(title);
      const std::string literal = offered.NewText(title);
      EXPECT_EQ(DecodeLiteral(literal), selected) << literal;
      const Json& range = offered.actions.at(title)["edit"]["changes"][kUri][0]["range"];
      EXPECT_EQ(range["end"]["line"], lastLine);
      EXPECT_LE(range["end"]["character"].get<int>(), 200);
    }
    // Controls and line breaks are escapes: no piece holds a byte a compiler warns of.
    const std::string escaped = offered.NewText("Quillet: text to literal");
    const LiteralRuns found = FindLiteralRuns(escaped);
    for (const LiteralPiece& piece : found.pieces) {
      for (std::size_t at = piece.contentBegin; at < piece.contentEnd; ++at) {
        const auto byte = static_cast<unsigned char>(escaped[at]);
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << escaped;
      }
      EXPECT_EQ(
          escaped.substr(piece.contentBegin, piece.contentEnd - piece.contentBegin).find("??"),
          std::string::npos);
    }
  }
}

TEST(ActionsTest, TextToLiteralSpellings) {
  struct Case {
    const char* name;
    std::string document;
    Json range;
    std::string literal;
    std::string raw;
  };
  const std::vector<Case> cases = {
      {"a line", "say \"hi\" at 100%\n", RangeJson(0, 0, 0, 17), "\"say \\\"hi\\\" at 100%\"",
       "R\"(say \"hi\" at 100%)\""},
      {"LF lines, indented", "  a\n  b\n", RangeJson(0, 2, 1, 3), "\"a\\n\"\n  \"  b\"",
       "R\"(a\n  b)\""},
      {"CR LF lines", "a\r\nb\r\n", RangeJson(0, 0, 1, 1), "\"a\\r\\n\"\r\n\"b\"",
       "R\"(a)\" \"\\r\" R\"(\r\nb)\""},
      {"a closer in the text", ")\" x", RangeJson(0, 0, 0, 4), "\")\\\" x\"", "R\"a()\" x)a\""},
      {"an end inside 😀", "\xF0\x9F\x98\x80!", RangeJson(0, 0, 0, 1), "\"\xF0\x9F\x98\x80\"",
       "R\"(\xF0\x9F\x98\x80)\""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Offered offered = ActionsOn(test.document, test.range);
    ASSERT_EQ(offered.titles.size(), 2u);
    EXPECT_EQ(offered.NewText("Quillet: text to literal"), test.literal);
    EXPECT_EQ(offered.NewText("Quillet: text to raw literal"), test.raw);
  }
}

TEST(ActionsTest, TheClientsOptionsApplyToTextToLiteral) {
  const Offered offered =
      ActionsOn("100% \xC3\xA9\n", RangeJson(0, 0, 0, 6),
                {{"capabilities", Json::object()},
                 {"initializationOptions", {{"options", "--percent --prefix=u"}}}});
  EXPECT_EQ(offered.NewText("Quillet: text to literal"), "u\"100%% \\u00E9\"");
  // With u, the raw form too is pure ASCII: é goes as a name in an ordinary piece.
  EXPECT_EQ(offered.NewText("Quillet: text to raw literal"), "uR\"(100%% )\" \"\\u00E9\" R\"()\"");
}

// A literal of each kind, with the cursor on it, its value and the texts of its actions.
TEST(ActionsTest, LiteralActionsKeepTheValue) {
  const std::vector<std::string> literals = {
      "\"say \\\"hi\\\"\\n\" \"at 100%\"",
      "R\"(C:\\dir)\" \"\\t\" R\"x(a)\"b)x\"",
      "u8\"caf\\u00E9 \xE6\x97\xA5\xE6\x9C\xAC\"",
      "u\"\\U0001F600 \xC3\xA9\"",
      "U\"\xF0\x9F\x98\x80\" /* c */ U\"x\"",
      "L\"wide \\x41\"",
      "\"\\351t\\351\"",  // bytes that are no UTF-8
      "\"a\\0b\" \"??\\?=\"",
      "\"line\\r\\n\" \"two\\r\\n\"",
      "R\"(raw\nline)\"",
  };
  for (const std::string& literal : literals) {
    SCOPED_TRACE(literal);
    const std::string document = Concatenated({"auto s = ", literal, ";\n"});
    const std::optional<std::string> value = DecodeLiteral(literal);
    ASSERT_TRUE(value.has_value());
    const LiteralPrefix prefix = FindLiteralRuns(literal).pieces.front().prefix;
    const Offered offered = ActionsOn(document, RangeJson(0, 10, 0, 10));
    for (const std::string title :
         {"Quillet: re-spell as raw literal", "Quillet: re-spell as escaped literal",
          "Quillet: re-spell for MSVC"}) {
      SCOPED_TRACE(title);
      ASSERT_TRUE(offered.actions.count(title));
      const std::string respelt = offered.NewText(title);
      EXPECT_EQ(DecodeLiteral(respelt), value) << respelt;
      EXPECT_EQ(FindLiteralRuns(respelt).pieces.front().prefix, prefix);
      const Json& range = offered.actions.at(title)["edit"]["changes"][kUri][0]["range"];
      const std::size_t lastBreak = literal.rfind('\n');
      const int lines = static_cast<int>(std::count(literal.begin(), literal.end(), '\n'));
      EXPECT_EQ(range, RangeJson(0, 9, lines,
                                 lastBreak == std::string::npos
                                     ? 9 + Utf16Length(literal)
                                     : Utf16Length(literal.substr(lastBreak + 1))));
    }
    // Bytes that are no UTF-8, and a CR in a document of LF lines, are no text for it.
    const bool text = literal != "\"\\351t\\351\"" && value->find('\r') == std::string::npos;
    EXPECT_EQ(offered.actions.count("Quillet: literal to text") == 1, text);
    if (text) {
      EXPECT_EQ(offered.NewText("Quillet: literal to text"), *value);
    }
  }
}

TEST(ActionsTest, LiteralToTextOnlyWithTheDocumentsLineBreaks) {
  struct Case {
    const char* name;
    std::string document;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"LF in LF lines", "f(\"a\\nb\\n\");\n", true},
      {"CR LF in LF lines", "f(\"a\\r\\nb\");\n", false},
      {"a lone CR in LF lines", "f(\"a\\rb\");\n", false},
      {"CR LF in CR LF lines", "f(\"a\\r\\nb\\r\\n\");\r\n", true},
      {"LF in CR LF lines", "f(\"a\\nb\");\r\n", false},
      {"a raw piece's line break, read as LF, in CR LF lines", "f(R\"(a\r\nb)\");\r\n", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Offered offered = ActionsOn(test.document, RangeJson(0, 3, 0, 3));
    EXPECT_EQ(offered.actions.count("Quillet: literal to text"), test.offered ? 1u : 0u);
  }
}

TEST(ActionsTest, ARefusedLiteralHasNoActionNoHoverNoWarning) {
  for (const std::string literal :
       {"\"abc\"s", "\"\\q\"", "\"a\" L\"b\"", "\"open", "R\"x(never closed"}) {
    SCOPED_TRACE(literal);
    const std::string document =
        Concatenated({"auto s = ", literal, std::string(20000, 'x'), "\n"});
    const Session session =
        RunOver(Started() + Opened(kUri, document) +
                Request(2, "textDocument/codeAction", CodeActionParams(RangeJson(0, 10, 0, 10))) +
                Request(3, "textDocument/hover",
                        {{"textDocument", {{"uri", kUri}}},
                         {"position", {{"line", 0}, {"character", 10}}}}));
    EXPECT_EQ(session.AnswerTo(2)["result"], Json::array());
    EXPECT_TRUE(session.AnswerTo(3)["result"].is_null());
    EXPECT_EQ(session.Notifications("textDocument/publishDiagnostics")[0]["params"]["diagnostics"],
              Json::array());
  }
}

Json HoverAt(const std::string& document, int line, int character) {
  const Session session =
      RunOver(Started() + Opened(kUri, document) +
              Request(2, "textDocument/hover",
                      {{"textDocument", {{"uri", kUri}}},
                       {"position", {{"line", line}, {"character", character}}}}));
  return session.AnswerTo(2)["result"];
}

TEST(ActionsTest, HoverShowsTheTextAndItsSize) {
  struct Case {
    const char* name;
    std::string document;
    int character;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"narrow, two pieces", "f(\"a\\tb\" \"\\x01\\n\");", 3,
       "\"a\\tb\\x01\\n\"\n5 bytes, 2 pieces, the longest of 6 bytes between its quotes"},
      {"on the second piece", "f(\"a\" \"b\");", 7,
       "\"ab\"\n2 bytes, 2 pieces, the longest of 1 byte between its quotes"},
      {"UTF-16", "f(u\"\xF0\x9F\x98\x80\xC3\xA9\");", 3,
       "\"\xF0\x9F\x98\x80\xC3\xA9\"\n3 code units (char16_t), 1 piece of 6 bytes between its "
       "quotes"},
      {"wide", "f(L\"\xF0\x9F\x98\x80\");", 3,
       "\"\xF0\x9F\x98\x80\"\n1 code unit (UTF-32, as on Linux; 2 in UTF-16, as on Windows), 1 "
       "piece of 4 bytes between its quotes"},
      {"a byte that is no UTF-8", "f(\"\\351\");", 3,
       "\"\\xE9\"\n1 byte, 1 piece of 4 bytes between its quotes"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Json hover = HoverAt(test.document, 0, test.character);
    ASSERT_FALSE(hover.is_null());
    EXPECT_EQ(hover["contents"]["value"], test.shown);
    EXPECT_EQ(hover["range"]["start"]["character"], 2);
  }
  EXPECT_TRUE(HoverAt("int x = 1; // \"not\"", 0, 16).is_null());
}

TEST(ActionsTest, HoverCutsALongText) {
  const Json hover = HoverAt(Concatenated({"f(\"", std::string(1000, 'a'), "\");"}), 0, 5);
  const std::string shown = hover["contents"]["value"].get<std::string>();
  EXPECT_EQ(shown.substr(0, 302), Concatenated({"\"", std::string(300, 'a'), "\""}));
  EXPECT_NE(shown.find("(1000 characters in all)"), std::string::npos);
  EXPECT_NE(shown.find("1000 bytes"), std::string::npos);
}

TEST(ActionsTest, WarningsOfMsvcsLimitsAndTheirQuickFix) {
  // A piece of 16,381 bytes, and a literal of 70,000 in pieces of 10,000.
  std::string pieces;
  for (int piece = 0; piece < 7; ++piece) {
    pieces += Concatenated({"\"", std::string(10000, 'b'), "\"\n"});
  }
  const std::string document =
      Concatenated({"auto a = \"", std::string(16381, 'a'), "\";\nauto b =\n", pieces,
                    ";\nauto c = \"", std::string(16380, 'c'), "\";\n"});
  const Session session =
      RunOver(Started() + Opened(kUri, document) +
              Request(2, "textDocument/codeAction", CodeActionParams(RangeJson(0, 12, 0, 12))));
  const Json diagnostics =
      session.Notifications("textDocument/publishDiagnostics")[0]["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 2u) << diagnostics.dump();
  EXPECT_EQ(diagnostics[0]["code"], "C2026");
  EXPECT_EQ(diagnostics[0]["severity"], 2);
  EXPECT_EQ(diagnostics[0]["source"], "quillet");
  EXPECT_EQ(diagnostics[0]["range"], RangeJson(0, 9, 0, 9 + 16383));
  EXPECT_NE(diagnostics[0]["message"].get<std::string>().find("16,381"), std::string::npos);
  EXPECT_EQ(diagnostics[1]["code"], "C1091");
  EXPECT_EQ(diagnostics[1]["range"], RangeJson(2, 0, 8, 10002));
  EXPECT_NE(diagnostics[1]["message"].get<std::string>().find("70,001"), std::string::npos);

  const Json actions = session.AnswerTo(2)["result"];
  const auto fix = std::find_if(actions.begin(), actions.end(), [](const Json& action) {
    return action["title"] == "Quillet: re-spell for MSVC";
  });
  ASSERT_NE(fix, actions.end());
  EXPECT_EQ((*fix)["kind"], "quickfix");
  EXPECT_EQ((*fix)["diagnostics"][0]["code"], "C2026");
  const std::string fixed = (*fix)["edit"]["changes"][kUri][0]["newText"].get<std::string>();
  EXPECT_EQ(DecodeLiteral(fixed), std::string(16381, 'a'));
  for (const LiteralPiece& piece : FindLiteralRuns(fixed).pieces) {
    EXPECT_LE(piece.contentEnd - piece.contentBegin, 16380u);
  }
}

TEST(ActionsTest, ThePasteCommandSendsTheEdit) {
  const Json range = RangeJson(0, 4, 0, 4);
  const Session session =
      RunOver(Started() + Opened(kUri, "  x ;\n") +
              Request(2, "workspace/executeCommand",
                      {{"command", "quillet.insertLiteral"},
                       {"arguments", {{{"uri", kUri}, {"range", range}, {"text", "a\"b\nc"}}}}}));
  EXPECT_TRUE(session.AnswerTo(2)["result"].is_null());
  const std::vector<Json> edits = session.Notifications("workspace/applyEdit");
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_TRUE(edits[0].contains("id"));
  const Json& edit = edits[0]["params"]["edit"]["changes"][kUri][0];
  EXPECT_EQ(edit["range"], range);
  EXPECT_EQ(edit["newText"], "\"a\\\"b\\n\"\n  \"c\"");
}

TEST(ActionsTest, IncrementalChangesAreSeenByTheActions) {
  const Json change = {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                       {"contentChanges",
                        {{{"range", RangeJson(0, 12, 0, 12)}, {"text", "\\n"}},
                         {{"range", RangeJson(0, 0, 0, 0)}, {"text", "\xF0\x9F\x98\x80"}}}}};
  const Session session = RunOver(
      Started() + Opened(kUri, "auto s = \"ab\";") +
      Notification("textDocument/didChange", change) +
      Request(2, "textDocument/hover",
              {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 12}}}}));
  EXPECT_EQ(session.AnswerTo(2)["result"]["contents"]["value"].get<std::string>().substr(0, 6),
            "\"ab\\n\"");
  const std::vector<Json> published = session.Notifications("textDocument/publishDiagnostics");
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[1]["params"]["version"], 2);
}

}  // namespace
}  // namespace quillet::lsp::test
