#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class QTextDocument;

namespace rh::nucleo {
struct TextosInstalacao;
}

namespace rh::reports {

// A placeholder of a declaration template and the text that replaces it.
using Substituicoes = QList<QPair<QString, QString>>;

// Replaces the placeholders of a template, line by line: a placeholder is
// found only whole within one line (a paragraph, or the part of one between
// line ends), case-sensitively, every occurrence of it. The line is scanned
// once from the left, so a replacement that holds a placeholder's text (a
// name typed with "<cargo>") is printed as it is, never replaced again. The
// replacement keeps the placeholder's formatting.
void preencherMarcadores(QTextDocument& documento, const Substituicoes& substituicoes);

// "janeiro" ... "dezembro".
QString nomeMes(int mes);
// The place line: "<cidade>, 5 de março de 2026" (day without leading zero).
QString localEData(const QString& cidade, const QDate& data);

// The default templates, written in place of the document's text (Tahoma 14).
// The servant declaration with the installation's texts and the date of the day.
void escreverModeloDeclaracao(QTextDocument& documento, const nucleo::TextosInstalacao& textos,
                              const QDate& hoje);
// Header and footer of the declaration of executed activities.
void escreverCabecalhoAtividades(QTextDocument& documento, const nucleo::TextosInstalacao& textos);
void escreverRodapeAtividades(QTextDocument& documento, const nucleo::TextosInstalacao& textos,
                              const QDate& hoje);

}  // namespace rh::reports
