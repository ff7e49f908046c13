// Fuzzing target: quillet-lsp's message reader and its requests. An odd first byte gives the rest
// to the reader as it is: any bytes, however framed, are answered or refused. An even one makes
// a session: a document of the bytes up to the first 0xFF (positions in UTF-8 or UTF-16, as the
// second bit says), then a request or change from every four bytes after it: code actions,
// hovers, pastes and changes at any range, and malformed messages. Every message the server
// writes is JSON, every request is answered once, every range it gives is on whole characters of
// the document, and shutdown and exit end it with status 0.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "MessageStream.h"
#include "Protocol.h"
#include "Server.h"
#include "TextDocument.h"

namespace {

using quillet::lsp::Json;
using quillet::lsp::PositionEncoding;

const char kUri[] = "file:///fuzz.cpp";

std::string Framed(const Json& message) {
  const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Json Position(std::uint8_t line, std::uint8_t character) {
  return {{"line", line % 6}, {"character", character % 48}};
}

// The text as the server gets it, carried by JSON: bytes that are no UTF-8 replaced.
std::string Carried(std::string_view bytes) {
  return Json::parse(Json(std::string(bytes)).dump(-1, ' ', false, Json::error_handler_t::replace))
      .get<std::string>();
}

// The session the script asks for, and the document as each request (by id) finds it.
std::string Session(std::string_view text, std::string_view script, bool utf8,
                    std::vector<quillet::lsp::TextDocument>& documents) {
  const PositionEncoding encoding = utf8 ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
  quillet::lsp::TextDocument document(Carried(text), 1);
  const Json encodings = utf8 ? Json::array({"utf-8"}) : Json::array({"utf-16"});
  std::string session =
      Framed({{"jsonrpc", "2.0"},
              {"id", 0},
              {"method", "initialize"},
              {"params", {{"capabilities", {{"general", {{"positionEncodings", encodings}}}}}}}}) +
      Framed({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}}) +
      Framed({{"jsonrpc", "2.0"},
              {"method", "textDocument/didOpen"},
              {"params", {{"textDocument", {{"uri", kUri}, {"version", 1}, {"text", text}}}}}});
  documents.assign(1, document);
  int version = 1;
  for (; script.size() >= 4; script.remove_prefix(4)) {
    const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(script[index]); };
    const Json range = {{"start", Position(byte(1), byte(2))},
                        {"end", Position(byte(1) + byte(3) / 48, byte(2) + byte(3))}};
    const Json identifier = {{"uri", kUri}};
    const int id = static_cast<int>(documents.size());
    switch (byte(0) % 5) {
      case 0:
        session += Framed({{"jsonrpc", "2.0"},
                           {"id", id},
                           {"method", "textDocument/codeAction"},
                           {"params", {{"textDocument", identifier}, {"range", range}}}});
        documents.push_back(document);
        break;
      case 1:
        session +=
            Framed({{"jsonrpc", "2.0"},
                    {"id", id},
                    {"method", "textDocument/hover"},
                    {"params", {{"textDocument", identifier}, {"position", range["start"]}}}});
        documents.push_back(document);
        break;
      case 2: {
        const std::string_view typed = script.substr(0, byte(0) % 4);
        quillet::lsp::Range changed;
        quillet::lsp::FromJson(range, changed);
        document.Change(&changed, Carried(typed), encoding);
        session += Framed({{"jsonrpc", "2.0"},
                           {"method", "textDocument/didChange"},
                           {"params",
                            {{"textDocument", {{"uri", kUri}, {"version", ++version}}},
                             {"contentChanges", {{{"range", range}, {"text", typed}}}}}}});
        break;
      }
      case 3:
        session +=
            Framed({{"jsonrpc", "2.0"},
                    {"id", id},
                    {"method", "workspace/executeCommand"},
                    {"params",
                     {{"command", "quillet.insertLiteral"},
                      {"arguments",
                       {{{"uri", kUri}, {"range", range}, {"text", script.substr(1, 3)}}}}}}});
        documents.push_back(document);
        break;
      default:
        session += "Content-Length: 3\r\n\r\n" + std::string(script.substr(1, 3));
        break;
    }
  }
  const int shutdown = static_cast<int>(documents.size());
  documents.push_back(document);
  return session + Framed({{"jsonrpc", "2.0"}, {"id", shutdown}, {"method", "shutdown"}}) +
         Framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
}

// The server's messages, each checked to be JSON.
std::vector<Json> Written(const std::string& output) {
  std::istringstream in(output);
  std::ostringstream unused;
  quillet::lsp::MessageStream reader(in, unused);
  std::vector<Json> written;
  for (auto read = reader.Next(); read.got != quillet::lsp::MessageStream::Got::kEnd;
       read = reader.Next()) {
    quillet::fuzz::Expect(read.got == quillet::lsp::MessageStream::Got::kMessage,
                          "the server wrote a message its own reader refuses");
    written.push_back(Json::parse(read.body, nullptr, false));
    quillet::fuzz::Expect(!written.back().is_discarded(), "the server wrote no JSON");
  }
  return written;
}

// A range's positions are on whole characters: rounding either way gives the same offset.
void ExpectOnCharacters(const Json& range, const quillet::lsp::TextDocument& document,
                        PositionEncoding encoding) {
  quillet::lsp::Range read;
  quillet::fuzz::Expect(quillet::lsp::FromJson(range, read), "a range of another shape");
  for (const quillet::lsp::Position& position : {read.start, read.end}) {
    quillet::fuzz::Expect(
        document.OffsetOf(position, encoding, false) == document.OffsetOf(position, encoding, true),
        "a range that cuts a character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillet::fuzz::FuzzInput input(data, size);
  const std::uint8_t choice = input.Take();
  const std::string_view rest = input.Rest();
  const bool session = (choice & 1) == 0;
  const bool utf8 = (choice & 2) != 0;
  std::vector<quillet::lsp::TextDocument> documents;
  const std::string_view text = rest.substr(0, rest.find('\xff'));
  const std::string bytes =
      session ? Session(text, rest.substr(std::min(rest.size(), text.size() + 1)), utf8, documents)
              : std::string(rest);

  std::istringstream in(bytes);
  std::ostringstream out;
  quillet::lsp::MessageStream stream(in, out);
  quillet::lsp::Server server(stream);
  const int status = server.Run();
  const std::vector<Json> written = Written(out.str());
  if (!session) {
    return 0;
  }
  quillet::fuzz::Expect(status == 0, "shutdown and exit did not end the server with status 0");
  const PositionEncoding encoding = utf8 ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
  std::vector<int> answers(documents.size(), 0);
  std::vector<Json> pasted;  // the edits sent before the answer to their command
  for (const Json& message : written) {
    if (message.value("method", "") == "workspace/applyEdit") {
      pasted.push_back(message["params"]["edit"]);
    }
    if (!message.contains("id") || message.contains("method")) {
      continue;
    }
    if (message["id"].is_null()) {
      // The refusal of a message that could not be read.
      quillet::fuzz::Expect(message.contains("error"), "a result for no request");
      continue;
    }
    quillet::fuzz::Expect(message["id"].is_number_integer(), "an answer to no request");
    const int id = message["id"].get<int>();
    quillet::fuzz::Expect(id >= 0 && id < static_cast<int>(answers.size()), "an unknown id");
    ++answers[id];
    const quillet::lsp::TextDocument& document = documents[id];
    const Json& result = message.contains("result") ? message["result"] : Json();
    if (result.is_object() && result.contains("range")) {
      ExpectOnCharacters(result["range"], document, encoding);
    }
    if (result.is_array()) {
      for (const Json& action : result) {
        pasted.push_back(action["edit"]);
      }
    }
    for (const Json& edit : pasted) {
      for (const Json& textEdit : edit["changes"][kUri]) {
        ExpectOnCharacters(textEdit["range"], document, encoding);
      }
    }
    pasted.clear();
  }
  for (const int count : answers) {
    quillet::fuzz::Expect(count == 1, "a request answered other than once");
  }
  return 0;
}
