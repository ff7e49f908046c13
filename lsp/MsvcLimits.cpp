// MsvcLimits: a run is decoded only when its bytes could pass a limit, so a document of short
// literals costs one pass of the finder.
#include "MsvcLimits.h"

#include "quillet/Concatenated.h"
#include "quillet/Convert.h"

namespace quillet::lsp {
namespace {

// 16380 as "16,380".
std::string Grouped(std::size_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    // A comma goes in where the digits left are a multiple of three: in "16380" that is at index
    // 2, with 3 left. The test for 0 keeps "380" from becoming ",380".
    if (at > 0 && (digits.size() - at) % 3 == 0) {
      grouped.push_back(',');
    }
    grouped.push_back(digits[at]);
  }
  return grouped;
}

}  // namespace

// Gives one warning for each piece over its limit, in the order of the pieces, then at most one
// for the literal as a whole; a run can get both kinds.
std::vector<Diagnostic> MsvcDiagnostics(const OpenDocument& document, const LiteralRun& run,
                                        PositionEncoding encoding) {
  std::vector<Diagnostic> found;
  const std::size_t literalLimit = WholeLiteralLimit(CompilerTarget::kMsvc2019);
  const std::size_t pieceLimit = FactsOf(CompilerTarget::kMsvc).pieceLimit;
  const LiteralIndex& literals = document.Literals();
  const std::span<const LiteralPiece> pieces = literals.PiecesOf(run);
  std::size_t contentBytes = 0;
  bool longPiece = false;
  for (const LiteralPiece& piece : pieces) {
    // These are bytes as written between the quotes, escapes not yet decoded.
    contentBytes += piece.contentEnd - piece.contentBegin;
    longPiece = longPiece || piece.contentEnd - piece.contentBegin > pieceLimit;
  }
  // No escape gives more code units than it has bytes.
  const std::size_t mostBytes = (contentBytes + 1) * EncodingOf(pieces.front().prefix).unitBytes;
  // With no prefix and a limit of 65,535, contents of 65,534 bytes make at most 65,535 with the
  // terminator, so the run is passed over without decoding. A long piece needs the decoding too,
  // as the value decides below whether anything is reported.
  if (!run.complete || (!longPiece && mostBytes <= literalLimit)) {
    return found;
  }
  const std::optional<LiteralValue> value = literals.ValueOf(run);
  // A run the decoder refuses gets no warning, not even for a long piece.
  if (!value) {
    return found;
  }
  const TextDocument& text = document.Text();
  for (const LiteralPiece& piece : pieces) {
    const std::size_t bytes = piece.contentEnd - piece.contentBegin;
    if (bytes > pieceLimit) {
      found.push_back(
          {text.RangeOf({piece.begin, piece.end}, encoding), std::string(kPieceLimitCode),
           Concatenated({"a piece of ", Grouped(bytes), " bytes: MSVC refuses a piece over ",
                         Grouped(pieceLimit), " bytes (", kPieceLimitCode, ")"})});
    }
  }
  // mostBytes was only an upper bound. Escapes shrink when decoded, so the real size is taken
  // before the literal is reported.
  const std::size_t arrayBytes = MsvcArrayBytes(*value);
  // A literal of exactly the limit is accepted.
  if (arrayBytes > literalLimit) {
    found.push_back(
        {text.RangeOf({run.begin, run.end}, encoding), std::string(kLiteralLimitCode),
         Concatenated({"a literal of ", Grouped(arrayBytes),
                       " bytes with its terminator: MSVC 2019 and before refuse one over ",
                       Grouped(literalLimit), " bytes (", kLiteralLimitCode, ")"})});
  }
  return found;
}

std::vector<Diagnostic> MsvcDiagnostics(const OpenDocument& document, PositionEncoding encoding) {
  std::vector<Diagnostic> found;
  // Runs are sorted, so the warnings come out in the order of the document.
  for (const LiteralRun& run : document.Literals().Runs()) {
    std::vector<Diagnostic> ofRun = MsvcDiagnostics(document, run, encoding);
    found.insert(found.end(), ofRun.begin(), ofRun.end());
  }
  return found;
}

}  // namespace quillet::lsp
