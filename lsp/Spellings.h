// Spellings: the literals quillet-lsp writes: a text made a literal with the options the
// client gave (in quillet-cli's words), and a literal's value spelt again in another form,
// each laid out on the document's lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "LiteralIndex.h"
#include "quillet/Convert.h"

namespace quillet::lsp {

// What "text to literal" writes unless the client's options say otherwise: a piece a line, any
// line break and control escaped, no trigraph; a literal that compiles under strict warnings
// and holds exactly the text.
inline constexpr std::string_view kDefaultTextOptions =
    "--line-breaks=any --escape-controls --trigraph-safe";

// The options of `words` (quillet-cli's own, after the defaults above), or none with the
// problem as quillet-cli would say it.
[[nodiscard]] std::optional<CodeOptions> ReadTextOptions(std::string_view words,
                                                         std::string& problem);

// Where the literal goes: pieces after the first start a line of their own with the line
// break the document uses and the indentation of the line the literal starts on.
struct Layout {
  std::string_view lineBreak = "\n";
  std::string_view indent;
};

// The text as a literal with `options` (raw with options.raw), or none with the problem.
// A raw literal holds its text's CR in ordinary pieces between raw ones, since a compiler
// reads every line break inside a raw piece as LF.
[[nodiscard]] std::optional<std::string> SpellText(std::string_view text,
                                                   const CodeOptions& options, const Layout& layout,
                                                   std::string& problem);

enum class Respelling {
  kRaw,      // raw pieces, with what a raw piece cannot hold in ordinary ones
  kEscaped,  // ordinary pieces, a piece a line, controls escaped
  kMsvc,     // the escaped form with no piece over MSVC's 16,380 bytes
};

// The value spelt in the form, with its prefix; none when the form cannot hold exactly that
// value (the decoder reads the spelling back to make sure).
[[nodiscard]] std::optional<std::string> Respell(const LiteralValue& value, Respelling form,
                                                 const Layout& layout);

// The value as text for a document of this line break: none when its bytes are no UTF-8, or
// it holds a CR or LF that is no such line break, which editors would change or lose (Neovim
// makes every CR LF of an edit LF) and which would mix line breaks in the document.
[[nodiscard]] std::optional<std::string> TextOf(const LiteralValue& value,
                                                std::string_view lineBreak);

}  // namespace quillet::lsp
