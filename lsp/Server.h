// Server: quillet-lsp's one table of methods, each bound to one handler, and the life of a
// session: initialize, the documents, shutdown and exit. Malformed messages, unknown methods
// and parameters that do not have their shape are answered here, never in the handlers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DocumentStore.h"
#include "MessageStream.h"
#include "Protocol.h"
#include "quillet/Convert.h"

namespace quillet::lsp {

inline constexpr std::string_view kInsertLiteralCommand = "quillet.insertLiteral";

class Server {
 public:
  explicit Server(MessageStream& stream);

  // Reads and answers messages until `exit` or the input's end; the process's exit status:
  // 0 after shutdown, 1 otherwise.
  int Run();

  // Answers one message's bytes, as Run does.
  void Take(std::string_view body);
  [[nodiscard]] bool Exited() const noexcept { return m_exited; }
  [[nodiscard]] int ExitStatus() const noexcept { return m_shutDown ? 0 : 1; }

  // What a handler gives: a result, or an error.
  struct Answer {
    Json result = nullptr;
    std::optional<ErrorCode> error = std::nullopt;
    std::string message = {};
  };

 private:
  Answer Initialize(const InitializeParams& params);
  Answer Shutdown(const NoParams& params);
  Answer CodeActions(const CodeActionParams& params);
  Answer HoverAt(const HoverParams& params);
  Answer ExecuteCommand(const ExecuteCommandParams& params);
  void Initialized(const NoParams& params);
  void Exit(const NoParams& params);
  void DidOpen(const DidOpenParams& params);
  void DidChange(const DidChangeParams& params);
  void DidClose(const DocumentParams& params);

  void Send(const Json& message);
  void Reply(const Json& id, const Answer& answer);
  void Notify(std::string_view method, Json params);
  void Request(std::string_view method, Json params);
  void ShowError(const std::string& message);
  void PublishDiagnostics(const std::string& uri, const OpenDocument& document);
  // The open document a request names, or null after answering that it is not open.
  OpenDocument* DocumentOf(const std::string& uri, Answer& answer);

  // A handler called with its parameters read into their struct; parameters that do not have
  // its shape are answered (or, for a notification, dropped) without calling it.
  template <typename Params, Answer (Server::*Handler)(const Params&)>
  static Answer Call(Server& server, const Json& json);
  template <typename Params, void (Server::*Handler)(const Params&)>
  static void Notice(Server& server, const Json& json);

  struct Method {
    std::string_view name;
    Answer (*request)(Server&, const Json&);     // null for a notification
    void (*notification)(Server&, const Json&);  // null for a request
    bool beforeInitialize;                       // taken before initialize
  };
  static const Method kMethods[];

  MessageStream& m_stream;
  DocumentStore m_documents;
  PositionEncoding m_encoding = PositionEncoding::kUtf16;
  CodeOptions m_textOptions;
  std::string m_optionsProblem;  // shown once the client is initialized
  bool m_initialized = false;
  bool m_shutDown = false;
  bool m_exited = false;
  std::int64_t m_nextRequestId = 1;
};

}  // namespace quillet::lsp
