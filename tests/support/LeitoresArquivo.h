#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace rh::teste {

// Exported files as independent programs read them back: Debian's python3
// with openpyxl or the standard library's zip and XML, and odt2txt. Each
// fails the current test, with the reader's error output, when the reader
// cannot run or rejects the file.

// Runs a reader and returns its standard output.
QByteArray executarLeitor(const QString& programa, const QStringList& argumentos);
// Runs /usr/bin/python3 with `script`, the file's path as argv[1], and parses
// the JSON the script prints.
QJsonDocument lerComPython(const char* script, const QString& caminho);

// The first sheet of an .xlsx as openpyxl reads it: {"folha": name,
// "linhas": [[{"valor": v, "tipo": Python type ("str", "int", "float",
// "NoneType"...), "dado": openpyxl's data type ("s", "n", "d"...), "negrito": b,
// "formato": the cell's number format}]]}; a date cell's value is
// "yyyy-mm-dd hh:mm:ss".
// Strings are unescaped as spreadsheet programs do ("_x0001_" is U+0001).
QJsonObject lerPlanilha(const QString& caminho);

// An .odt's body: {"antes": [texts of the paragraphs before the first table],
// "linhas": [[{"texto": t, "negrito": b}]]}, the texts as a reader shows them
// (collapsed white space, line breaks), bold through automatic or common styles.
QJsonObject lerDocumento(const QString& caminho);

// The document's text as odt2txt prints it.
QString textoDoDocumento(const QString& caminho);

}  // namespace rh::teste
