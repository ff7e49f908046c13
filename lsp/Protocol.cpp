// Protocol: every field looked at before it is read, so that no shape the client sends throws.
#include "Protocol.h"

namespace quillet::lsp {
namespace {

// The member `name` of an object, or null when there is none.
const Json& Member(const Json& json, const char* name) {
  // Static, because a reference to it is returned. Being null, it is itself no object, so calls of
  // Member can be nested through levels that are absent.
  static const Json kNone;
  if (!json.is_object()) {
    return kNone;
  }
  const auto found = json.find(name);
  // The result refers into `json` and is valid only as long as that value lives.
  return found == json.end() ? kNone : *found;
}

bool FromJson(const Json& json, std::string& text) {
  // get throws on a value of another type, so the type is tested first, here and in the overloads
  // below.
  if (!json.is_string()) {
    return false;
  }
  text = json.get<std::string>();
  return true;
}

bool FromJson(const Json& json, std::uint32_t& number) {
  // The library keeps signed and unsigned integers apart, so a signed one is taken too when it is
  // not negative. Fractions, even 1.0, are refused.
  if (!json.is_number_unsigned() && !(json.is_number_integer() && json.get<std::int64_t>() >= 0)) {
    return false;
  }
  const std::uint64_t value = json.get<std::uint64_t>();
  // Too large a number is held at the maximum instead of wrapping: 4294967296 becomes 4294967295,
  // not 0.
  number = value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
  return true;
}

bool FromJson(const Json& json, std::int64_t& number) {
  if (!json.is_number_integer()) {
    return false;
  }
  number = json.get<std::int64_t>();
  return true;
}

bool UriOf(const Json& json, std::string& uri) {
  return FromJson(Member(Member(json, "textDocument"), "uri"), uri);
}

}  // namespace

// Reading stops at the first field that fails, so on false the position may be half filled and
// must not be used. The same holds for the larger readers below.
bool FromJson(const Json& json, Position& position) {
  return FromJson(Member(json, "line"), position.line) &&
         FromJson(Member(json, "character"), position.character);
}

bool FromJson(const Json& json, Range& range) {
  return FromJson(Member(json, "start"), range.start) && FromJson(Member(json, "end"), range.end);
}

Json ToJson(const Position& position) {
  return {{"line", position.line}, {"character", position.character}};
}

Json ToJson(const Range& range) {
  return {{"start", ToJson(range.start)}, {"end", ToJson(range.end)}};
}

bool FromJson(const Json& json, InitializeParams& params) {
  if (!json.is_object()) {
    return false;
  }
  const Json& encodings =
      Member(Member(Member(json, "capabilities"), "general"), "positionEncodings");
  // A client that names no encodings leaves the list empty, which is no failure.
  if (encodings.is_array()) {
    for (const Json& encoding : encodings) {
      std::string name;
      // An entry that is not a string is skipped, and the others still count.
      if (FromJson(encoding, name)) {
        params.positionEncodings.push_back(name);
      }
    }
  }
  const Json& options = Member(Member(json, "initializationOptions"), "options");
  // Absent or null options leave params.options unset; options of any type but string fail the
  // whole request.
  if (!options.is_null()) {
    std::string words;
    if (!FromJson(options, words)) {
      return false;
    }
    params.options = words;
  }
  return true;
}

bool FromJson(const Json& json, DidOpenParams& params) {
  const Json& item = Member(json, "textDocument");
  // The version may be absent or null and then keeps its initial value, but one of a wrong type is
  // refused.
  return FromJson(Member(item, "uri"), params.textDocument.uri) &&
         FromJson(Member(item, "text"), params.textDocument.text) &&
         (Member(item, "version").is_null() ||
          FromJson(Member(item, "version"), params.textDocument.version));
}

bool FromJson(const Json& json, DidChangeParams& params) {
  const Json& changes = Member(json, "contentChanges");
  if (!UriOf(json, params.uri) || !changes.is_array()) {
    return false;
  }
  const Json& version = Member(Member(json, "textDocument"), "version");
  if (!version.is_null() && !FromJson(version, params.version)) {
    return false;
  }
  // The order is kept: in the protocol each change's range refers to the text left by the changes
  // before it.
  for (const Json& change : changes) {
    ContentChange taken;
    if (!FromJson(Member(change, "text"), taken.text)) {
      // One malformed change refuses the whole notification, because applying only the others
      // would put the text out of step with the client's.
      return false;
    }
    // A change without a range carries the full new text of the document, so `range` stays empty
    // for it. An explicit null is read the same way.
    if (!Member(change, "range").is_null()) {
      Range range;
      if (!FromJson(Member(change, "range"), range)) {
        return false;
      }
      taken.range = range;
    }
    params.contentChanges.push_back(std::move(taken));
  }
  return true;
}

bool FromJson(const Json& json, DocumentParams& params) { return UriOf(json, params.uri); }

bool FromJson(const Json& json, CodeActionParams& params) {
  if (!UriOf(json, params.uri) || !FromJson(Member(json, "range"), params.range)) {
    return false;
  }
  const Json& only = Member(Member(json, "context"), "only");
  if (only.is_array()) {
    // Set before the loop, so that an empty list stays distinct from no list at all.
    params.only.emplace();
    for (const Json& kind : only) {
      std::string name;
      // Unlike the encodings above, a kind that is not a string refuses the request.
      if (!FromJson(kind, name)) {
        return false;
      }
      params.only->push_back(name);
    }
  }
  return true;
}

bool FromJson(const Json& json, HoverParams& params) {
  return UriOf(json, params.uri) && FromJson(Member(json, "position"), params.position);
}

bool FromJson(const Json& json, ExecuteCommandParams& params) {
  if (!FromJson(Member(json, "command"), params.command)) {
    return false;
  }
  const Json& arguments = Member(json, "arguments");
  if (!arguments.is_null() && !arguments.is_array()) {
    return false;
  }
  // Absent arguments become an empty array, so that on success this is an array in either case.
  params.arguments = arguments.is_null() ? Json::array() : arguments;
  return true;
}

bool FromJson(const Json& json, InsertLiteralArguments& arguments) {
  // The uri stands directly in the argument object here, not under "textDocument", so UriOf does
  // not serve.
  return FromJson(Member(json, "uri"), arguments.uri) &&
         FromJson(Member(json, "range"), arguments.range) &&
         FromJson(Member(json, "text"), arguments.text);
}

Json ToJson(const WorkspaceEdit& edit) {
  Json edits = Json::array();
  for (const TextEdit& textEdit : edit.edits) {
    edits.push_back({{"range", ToJson(textEdit.range)}, {"newText", textEdit.newText}});
  }
  // The library reads a braced list of pairs that begin with a string as an object, so this gives
  // {"changes": {uri: [edits]}}.
  return {{"changes", {{edit.uri, edits}}}};
}

Json ToJson(const Diagnostic& diagnostic) {
  constexpr int kWarning = 2;
  return {{"range", ToJson(diagnostic.range)},
          {"severity", kWarning},
          {"code", diagnostic.code},
          {"source", "quillet"},
          {"message", diagnostic.message}};
}

Json ToJson(const PublishDiagnosticsParams& params) {
  // With no diagnostics this stays an empty array and is still sent: that is how the protocol
  // clears the ones shown before.
  Json diagnostics = Json::array();
  for (const Diagnostic& diagnostic : params.diagnostics) {
    diagnostics.push_back(ToJson(diagnostic));
  }
  Json json = {{"uri", params.uri}, {"diagnostics", diagnostics}};
  // The key is left out when the version is not known, rather than sent as null.
  if (params.version) {
    json["version"] = *params.version;
  }
  return json;
}

Json ToJson(const CodeAction& action) {
  Json json = {{"title", action.title}, {"kind", action.kind}, {"edit", ToJson(action.edit)}};
  // An action is preferred exactly when it answers diagnostics; CodeActionsAt gives them only to
  // the MSVC re-spelling.
  if (!action.diagnostics.empty()) {
    Json diagnostics = Json::array();
    for (const Diagnostic& diagnostic : action.diagnostics) {
      diagnostics.push_back(ToJson(diagnostic));
    }
    json["diagnostics"] = diagnostics;
    json["isPreferred"] = true;
  }
  return json;
}

Json ToJson(const Hover& hover) {
  // As plain text, the backslashes and asterisks of a literal are not taken for Markdown.
  return {{"contents", {{"kind", "plaintext"}, {"value", hover.text}}},
          {"range", ToJson(hover.range)}};
}

}  // namespace quillet::lsp
