#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::db {
class Conexao;
}

namespace rh::teste {

// The program's schema modules with only the migrations an earlier release
// had: each module's steps up to the version it stopped at then (before the
// database kept its own rules and before the SQLite history's triggers
// worked for other programs). A database made with it and filled is what an
// upgrade meets in the field.
nucleo::RegistroEsquemas esquemasDaVersaoAnterior();

// Every row of every table, each as the texts of its values ("∅" for null)
// joined by " | ", sorted: what an upgrade must keep.
std::map<QString, QStringList> linhasDasTabelas(db::Conexao& conexao);

// The rows the upgrade lost or changed, table by table ("" when none); the
// migrations' own table may only gain rows, and new tables are allowed.
QString linhasPerdidas(const std::map<QString, QStringList>& antes,
                       const std::map<QString, QStringList>& depois);

}  // namespace rh::teste
