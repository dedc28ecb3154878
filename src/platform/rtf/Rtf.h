#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <memory>

#include "platform/erros/Erro.h"

namespace rh::rtf {

// The bytes are not a readable RTF document (not RTF at all, cut short,
// nested or sized beyond what a template can be). The message is in
// Portuguese, ready to be shown to the user.
class ErroRtf : public erros::Erro {
public:
    using erros::Erro::Erro;
};

// Limits that keep any input, however malformed, from exhausting memory: the
// size of the file, the nesting of its groups, and the memory the document
// read from it may take (paragraphs, text runs, pictures), which a small file
// of many empty paragraphs would otherwise multiply.
inline constexpr qsizetype kTamanhoMaximoRtf = qsizetype{64} * 1024 * 1024;
inline constexpr int kProfundidadeMaximaRtf = 1000;
inline constexpr qint64 kMemoriaMaximaRtf = qint64{128} * 1024 * 1024;

// True when the bytes begin like an RTF document ("{\rtf", after optional
// white space): how the editor tells an RTF file from a plain-text one.
bool pareceRtf(const QByteArray& dados);

// Reads the part of RTF that word processors put in templates into a new
// document: paragraphs and line breaks, alignment, indents, spacing, tab
// stops, fonts, sizes, bold/italic/underline/strike, colours, bullets and
// simple numbered lists, \uN with its fallback, \'hh in the document's code
// page, PNG and JPEG pictures; table cells become paragraphs in reading order;
// destinations it does not know are skipped. Throws ErroRtf when the bytes are
// not a complete RTF document or the document would need more memory than
// kMemoriaMaximaRtf; never leaves a half-read document behind.
std::unique_ptr<QTextDocument> lerRtf(const QByteArray& rtf);

// Writes the document as RTF (Windows-1252 with \uN for other characters)
// that word processors open and lerRtf reads back with the same text and
// formatting.
QByteArray escreverRtf(const QTextDocument& documento);

}  // namespace rh::rtf
