// Protocol: the few shapes of the language server protocol that quillet-lsp reads and writes,
// each a plain struct with one FromJson (false when the JSON does not have the shape) and one
// ToJson, so that each shape is written once.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quillet::lsp {

using Json = nlohmann::json;

// JSON-RPC's and the protocol's error codes.
enum class ErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

// Counted in the units of the position encoding agreed at initialize.
struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;
  friend bool operator==(const Position&, const Position&) = default;
};
struct Range {
  Position start;
  Position end;
  friend bool operator==(const Range&, const Range&) = default;
};

bool FromJson(const Json& json, Position& position);
bool FromJson(const Json& json, Range& range);
[[nodiscard]] Json ToJson(const Position& position);
[[nodiscard]] Json ToJson(const Range& range);

enum class PositionEncoding { kUtf16, kUtf8 };

// The parameters of a method that takes none (or none that are read).
struct NoParams {};
inline bool FromJson(const Json& /*json*/, NoParams& /*params*/) { return true; }

struct InitializeParams {
  std::vector<std::string> positionEncodings;  // general.positionEncodings, as offered
  std::optional<std::string> options;          // initializationOptions.options
};
bool FromJson(const Json& json, InitializeParams& params);

struct TextDocumentItem {
  std::string uri;
  std::string text;
  std::int64_t version = 0;
};
struct DidOpenParams {
  TextDocumentItem textDocument;
};
bool FromJson(const Json& json, DidOpenParams& params);

struct ContentChange {
  std::optional<Range> range;  // none: the whole text
  std::string text;
};
struct DidChangeParams {
  std::string uri;
  std::int64_t version = 0;
  std::vector<ContentChange> contentChanges;
};
bool FromJson(const Json& json, DidChangeParams& params);

// textDocument/didClose, and the document of any request.
struct DocumentParams {
  std::string uri;
};
bool FromJson(const Json& json, DocumentParams& params);

struct CodeActionParams {
  std::string uri;
  Range range;
  std::optional<std::vector<std::string>> only;  // context.only: the kinds asked for
};
bool FromJson(const Json& json, CodeActionParams& params);

struct HoverParams {
  std::string uri;
  Position position;
};
bool FromJson(const Json& json, HoverParams& params);

// The one argument of quillet.insertLiteral.
struct InsertLiteralArguments {
  std::string uri;
  Range range;
  std::string text;
};
struct ExecuteCommandParams {
  std::string command;
  Json arguments = Json::array();
};
bool FromJson(const Json& json, ExecuteCommandParams& params);
bool FromJson(const Json& json, InsertLiteralArguments& arguments);

struct TextEdit {
  Range range;
  std::string newText;
};
// A WorkspaceEdit of `changes` to one document, which every client takes.
struct WorkspaceEdit {
  std::string uri;
  std::vector<TextEdit> edits;
};
[[nodiscard]] Json ToJson(const WorkspaceEdit& edit);

struct Diagnostic {
  Range range;
  std::string code;  // "C2026", "C1091"
  std::string message;
};
[[nodiscard]] Json ToJson(const Diagnostic& diagnostic);

struct PublishDiagnosticsParams {
  std::string uri;
  std::optional<std::int64_t> version;
  std::vector<Diagnostic> diagnostics;
};
[[nodiscard]] Json ToJson(const PublishDiagnosticsParams& params);

struct CodeAction {
  std::string title;
  std::string kind;  // "refactor.rewrite" or "quickfix"
  WorkspaceEdit edit;
  std::vector<Diagnostic> diagnostics;  // those a quick fix fixes
};
[[nodiscard]] Json ToJson(const CodeAction& action);

struct Hover {
  std::string text;  // plain text
  Range range;
};
[[nodiscard]] Json ToJson(const Hover& hover);

}  // namespace quillet::lsp
