// Server: one message at a time, in order; a request's answer is written before the next
// message is read.
#include "Server.h"

#include <algorithm>

#include "CodeActions.h"
#include "LiteralHover.h"
#include "MsvcLimits.h"
#include "Spellings.h"
#include "quillet/Concatenated.h"

#ifndef QUILLET_VERSION
#error "QUILLET_VERSION is given by the build"
#endif

namespace quillet::lsp {
namespace {

// Only whole numbers and strings pass: null and 1.5 are refused, so Take answers a request that
// carries such an id with a null id.
bool IsId(const Json& id) { return id.is_number_integer() || id.is_string(); }

Server::Answer Failure(ErrorCode code, std::string message) {
  return {nullptr, code, std::move(message)};
}

}  // namespace

// Each instance is a plain function of one signature with the parameter type and handler fixed at
// compile time, which lets kMethods hold handlers of different parameter types in one column. The
// handler runs only after FromJson has accepted the whole shape.
template <typename Params, Server::Answer (Server::*Handler)(const Params&)>
Server::Answer Server::Call(Server& server, const Json& json) {
  Params params;
  if (!FromJson(json, params)) {
    return Failure(ErrorCode::kInvalidParams, "the parameters do not have the method's shape");
  }
  return (server.*Handler)(params);
}

// The counterpart of Call for notifications. There is no id to answer to, so parameters of the
// wrong shape end here without a word to the client.
template <typename Params, void (Server::*Handler)(const Params&)>
void Server::Notice(Server& server, const Json& json) {
  Params params;
  if (FromJson(json, params)) {
    (server.*Handler)(params);
  }
}

// Each entry fills just one of the two function pointers, and Take reads the kind of the method
// from which one is set. A new entry must keep to that: textDocument/didOpen sent with an id is
// answered as an unknown method, and textDocument/hover without one is dropped.
const Server::Method Server::kMethods[] = {
    {"initialize", &Call<InitializeParams, &Server::Initialize>, nullptr, true},
    {"initialized", nullptr, &Notice<NoParams, &Server::Initialized>, false},
    {"shutdown", &Call<NoParams, &Server::Shutdown>, nullptr, false},
    {"exit", nullptr, &Notice<NoParams, &Server::Exit>, true},
    {"textDocument/didOpen", nullptr, &Notice<DidOpenParams, &Server::DidOpen>, false},
    {"textDocument/didChange", nullptr, &Notice<DidChangeParams, &Server::DidChange>, false},
    {"textDocument/didClose", nullptr, &Notice<DocumentParams, &Server::DidClose>, false},
    {"textDocument/codeAction", &Call<CodeActionParams, &Server::CodeActions>, nullptr, false},
    {"textDocument/hover", &Call<HoverParams, &Server::HoverAt>, nullptr, false},
    {"workspace/executeCommand", &Call<ExecuteCommandParams, &Server::ExecuteCommand>, nullptr,
     false},
};

// Gives the session its default options, which stay in force unless Initialize replaces them. The
// result is dereferenced directly, so kDefaultTextOptions must remain words that ReadTextOptions
// accepts.
Server::Server(MessageStream& stream) : m_stream(stream) {
  std::string problem;
  m_textOptions = *ReadTextOptions("", problem);
}

int Server::Run() {
  // The flag is tested before the next read, so after exit the loop does not wait for input that
  // may never come. When the input simply ends, the status still depends on whether shutdown was
  // taken.
  while (!m_exited) {
    MessageStream::Read read = m_stream.Next();
    switch (read.got) {
      case MessageStream::Got::kEnd:
        return ExitStatus();
      case MessageStream::Got::kRefused:
        // No body was taken, so there is no id to repeat: the answer carries null and the session
        // goes on with the next message.
        Reply(nullptr, Failure(ErrorCode::kInvalidRequest, read.problem));
        break;
      case MessageStream::Got::kMessage:
        Take(read.body);
        break;
    }
  }
  return ExitStatus();
}

void Server::Take(std::string_view body) {
  // With exceptions turned off, a syntax error comes back as a discarded value and is answered
  // below, instead of being thrown out of Run.
  const Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    Reply(nullptr, Failure(ErrorCode::kParseError, "the message is no JSON"));
    return;
  }
  // Stands in for every absent member. The lambda returns references, so this null has to live as
  // long as they are used; missing params reach FromJson as this null. A message that is an array
  // or a bare number also yields null for each member and ends as an invalid request.
  const Json none;
  const auto member = [&](const char* name) -> const Json& {
    if (!message.is_object()) {
      return none;
    }
    const auto found = message.find(name);
    return found == message.end() ? none : *found;
  };
  const Json& id = member("id");
  const Json& method = member("method");
  if (!method.is_string()) {
    // A client's answer to a request of ours (workspace/applyEdit) needs nothing more.
    if (!(IsId(id) && (message.contains("result") || message.contains("error")))) {
      Reply(
          IsId(id) ? id : Json(nullptr),
          Failure(ErrorCode::kInvalidRequest, "the message is no request, notification or answer"));
    }
    return;
  }
  // Tests that the member is present, not that it is valid: {"id": null, "method": ...} counts as
  // a request with a bad id and gets an error, where it would otherwise pass for a notification
  // and be dropped.
  const bool isRequest = message.contains("id");
  if (isRequest && !IsId(id)) {
    Reply(nullptr, Failure(ErrorCode::kInvalidRequest, "a request's id is a number or a string"));
    return;
  }
  const std::string name = method.get<std::string>();
  const Method* found = std::find_if(std::begin(kMethods), std::end(kMethods),
                                     [&](const Method& entry) { return entry.name == name; });
  // The comparison with the end comes first because found points at no entry when the name is not
  // in the table. The kind must match as well as the name.
  const bool known = found != std::end(kMethods) &&
                     (isRequest ? found->request != nullptr : found->notification != nullptr);
  // Before initialize only entries marked beforeInitialize pass, and after shutdown only exit
  // does. An exit with no initialize before it is therefore taken, and ends the process with
  // status 1.
  if (!isRequest) {
    // A notification is never answered: one that cannot be taken now is dropped.
    if (known && (m_initialized || found->beforeInitialize) && (!m_shutDown || name == "exit")) {
      found->notification(*this, member("params"));
    }
    return;
  }
  // The order decides which error a client sees. An unknown method is reported as such even before
  // initialize, and a second initialize gets its own message even after shutdown. The checks after
  // this one may read found, since it is known to point at an entry.
  if (!known) {
    Reply(id, Failure(ErrorCode::kMethodNotFound, Concatenated({"no method ", name})));
  } else if (!m_initialized && !found->beforeInitialize) {
    Reply(id, Failure(ErrorCode::kServerNotInitialized, "initialize comes first"));
  } else if (m_initialized && name == "initialize") {
    Reply(id, Failure(ErrorCode::kInvalidRequest, "initialize comes once"));
  } else if (m_shutDown) {
    Reply(id, Failure(ErrorCode::kInvalidRequest, "the server is shut down: exit comes next"));
  } else {
    // The handler finishes before Reply writes, so whatever it sends itself, such as the
    // workspace/applyEdit of ExecuteCommand, goes out ahead of the answer.
    Reply(id, found->request(*this, member("params")));
  }
}

void Server::Send(const Json& message) {
  // Strings can hold bytes that are not UTF-8, on which dump would throw by default; the replace
  // handler writes the replacement character for them instead.
  m_stream.Write(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Writes either error or result, never both. A null result is still written, because a successful
// answer must have that member.
void Server::Reply(const Json& id, const Answer& answer) {
  Json message = {{"jsonrpc", "2.0"}, {"id", id}};
  if (answer.error) {
    message["error"] = {{"code", static_cast<int>(*answer.error)}, {"message", answer.message}};
  } else {
    message["result"] = answer.result;
  }
  Send(message);
}

void Server::Notify(std::string_view method, Json params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

// The ids count up from 1 and are not remembered: Take lets the client's answer pass without
// matching it to the request.
void Server::Request(std::string_view method, Json params) {
  Send({{"jsonrpc", "2.0"},
        {"id", m_nextRequestId++},
        {"method", method},
        {"params", std::move(params)}});
}

void Server::ShowError(const std::string& message) {
  constexpr int kError = 1;
  Notify("window/showMessage",
         {{"type", kError}, {"message", Concatenated({"quillet-lsp: ", message})}});
}

// Diagnostics are worked out from the document as it stands and sent with its version, so call
// this only after the text and the version are both up to date.
void Server::PublishDiagnostics(const std::string& uri, const OpenDocument& document) {
  Notify("textDocument/publishDiagnostics",
         ToJson(PublishDiagnosticsParams{uri, document.Text().Version(),
                                         MsvcDiagnostics(document, m_encoding)}));
}

OpenDocument* Server::DocumentOf(const std::string& uri, Answer& answer) {
  OpenDocument* document = m_documents.Find(uri);
  if (document == nullptr) {
    answer =
        Failure(ErrorCode::kRequestFailed, Concatenated({"the document ", uri, " is not open"}));
  }
  return document;
}

Server::Answer Server::Initialize(const InitializeParams& params) {
  // Opens the gate in Take for the other methods. Parameters refused by Call never get here, so a
  // client may send initialize again after such an error.
  m_initialized = true;
  const bool utf8 = std::find(params.positionEncodings.begin(), params.positionEncodings.end(),
                              "utf-8") != params.positionEncodings.end();
  m_encoding = utf8 ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
  // Options that cannot be read do not fail the session: the defaults from the constructor stay,
  // and the problem is kept for Initialized to show.
  if (params.options) {
    std::string problem;
    if (std::optional<CodeOptions> options = ReadTextOptions(*params.options, problem)) {
      m_textOptions = *options;
    } else {
      m_optionsProblem =
          Concatenated({"the options \"", *params.options, "\" are not taken: ", problem});
    }
  }
  constexpr int kIncremental = 2;
  Json capabilities = {
      {"positionEncoding", utf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", kIncremental}}},
      {"codeActionProvider", {{"codeActionKinds", {kRewriteKind, kQuickFixKind}}}},
      {"hoverProvider", true},
      {"executeCommandProvider", {{"commands", {kInsertLiteralCommand}}}},
  };
  return {{{"capabilities", capabilities},
           {"serverInfo", {{"name", "quillet-lsp"}, {"version", QUILLET_VERSION}}}}};
}

void Server::Initialized(const NoParams& /*params*/) {
  if (!m_optionsProblem.empty()) {
    ShowError(m_optionsProblem);
  }
}

Server::Answer Server::Shutdown(const NoParams& /*params*/) {
  m_shutDown = true;
  return {nullptr};
}

void Server::Exit(const NoParams& /*params*/) { m_exited = true; }

void Server::DidOpen(const DidOpenParams& params) {
  m_documents.Open(params.textDocument.uri, params.textDocument.text, params.textDocument.version);
  // Relies on Open having filed the document under this same uri.
  PublishDiagnostics(params.textDocument.uri, *m_documents.Find(params.textDocument.uri));
}

void Server::DidChange(const DidChangeParams& params) {
  OpenDocument* document = m_documents.Find(params.uri);
  if (document == nullptr) {
    return;
  }
  // Order matters: each range is counted in the text left by the changes before it. A change
  // without a range passes null, which replaces the whole text. Diagnostics follow once, after the
  // last change.
  for (const ContentChange& change : params.contentChanges) {
    document->Change(change.range ? &*change.range : nullptr, change.text, m_encoding);
  }
  document->SetVersion(params.version);
  PublishDiagnostics(params.uri, *document);
}

void Server::DidClose(const DocumentParams& params) {
  m_documents.Close(params.uri);
  // An empty list clears the diagnostics the client still shows for the document.
  Notify("textDocument/publishDiagnostics", ToJson(PublishDiagnosticsParams{params.uri, {}, {}}));
}

Server::Answer Server::CodeActions(const CodeActionParams& params) {
  Answer answer;
  const OpenDocument* document = DocumentOf(params.uri, answer);
  if (document == nullptr) {
    return answer;
  }
  const Span span = document->Text().SpanOf(params.range, m_encoding);
  Json actions = Json::array();
  for (const CodeAction& action :
       CodeActionsAt(params.uri, *document, span, m_textOptions, m_encoding)) {
    // A kind asked for takes the kinds under it: "refactor" takes "refactor.rewrite".
    const bool wanted =
        !params.only ||
        std::any_of(params.only->begin(), params.only->end(), [&](const std::string& kind) {
          // The added dot keeps a match to whole parts of the kind: "quick" does not take
          // "quickfix". With no filter every action is wanted, with an empty list none is.
          return action.kind == kind || action.kind.starts_with(Concatenated({kind, "."}));
        });
    if (wanted) {
      actions.push_back(ToJson(action));
    }
  }
  return {actions};
}

Server::Answer Server::HoverAt(const HoverParams& params) {
  Answer answer;
  const OpenDocument* document = DocumentOf(params.uri, answer);
  if (document == nullptr) {
    return answer;
  }
  // Rounds down, so a position inside a character means that character. In UTF-16, character 2 of
  // a line that is "a", an emoji and "b" falls in the middle of the emoji's two units and gives
  // offset 1, where the emoji starts.
  const std::size_t offset = document->Text().OffsetOf(params.position, m_encoding, false);
  const std::optional<Hover> hover = LiteralHover(*document, offset, m_encoding);
  return {hover ? ToJson(*hover) : Json(nullptr)};
}

Server::Answer Server::ExecuteCommand(const ExecuteCommandParams& params) {
  InsertLiteralArguments arguments;
  if (params.command != kInsertLiteralCommand) {
    return Failure(ErrorCode::kInvalidParams, Concatenated({"no command ", params.command}));
  }
  // The size is tested first because indexing needs an element to be there.
  if (params.arguments.size() != 1 || !FromJson(params.arguments[0], arguments)) {
    return Failure(ErrorCode::kInvalidParams,
                   Concatenated({kInsertLiteralCommand, " takes one argument {uri, range, text}"}));
  }
  Answer answer;
  const OpenDocument* document = DocumentOf(arguments.uri, answer);
  if (document == nullptr) {
    return answer;
  }
  std::string problem;
  const std::optional<WorkspaceEdit> edit = TextToLiteralEdit(
      arguments.uri, *document, document->Text().SpanOf(arguments.range, m_encoding),
      arguments.text, m_textOptions, m_encoding, problem);
  if (!edit) {
    return Failure(ErrorCode::kRequestFailed, problem);
  }
  // The edit travels as a request of the server's own, and the command's answer is null. The
  // stored document is not touched here: it changes when the client reports the edit through
  // didChange.
  Request("workspace/applyEdit",
          {{"label", "Quillet: paste as a literal"}, {"edit", ToJson(*edit)}});
  return {nullptr};
}

}  // namespace quillet::lsp
