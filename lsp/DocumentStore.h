// DocumentStore: the documents the client has opened, by URI, each with the literal runs of
// its current text, found when first asked for after a change.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "LiteralIndex.h"
#include "TextDocument.h"

namespace quillet::lsp {

class OpenDocument {
 public:
  OpenDocument(std::string text, std::int64_t version) : m_text(std::move(text), version) {}

  [[nodiscard]] const TextDocument& Text() const noexcept { return m_text; }
  void Change(const Range* range, std::string_view text, PositionEncoding encoding) {
    m_literals.reset();
    m_text.Change(range, text, encoding);
  }
  void SetVersion(std::int64_t version) noexcept { m_text.SetVersion(version); }

  [[nodiscard]] const LiteralIndex& Literals() const {
    if (!m_literals) {
      m_literals.emplace(m_text.Text());
    }
    return *m_literals;
  }

 private:
  TextDocument m_text;
  mutable std::optional<LiteralIndex> m_literals;
};

class DocumentStore {
 public:
  void Open(const std::string& uri, std::string text, std::int64_t version) {
    m_documents.insert_or_assign(uri, std::make_unique<OpenDocument>(std::move(text), version));
  }
  void Close(const std::string& uri) { m_documents.erase(uri); }
  // Null for a document that is not open.
  [[nodiscard]] OpenDocument* Find(const std::string& uri) const {
    const auto found = m_documents.find(uri);
    return found == m_documents.end() ? nullptr : found->second.get();
  }

 private:
  std::map<std::string, std::unique_ptr<OpenDocument>> m_documents;
};

}  // namespace quillet::lsp
