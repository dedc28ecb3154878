#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace rh::nucleo {

// The organisation of the demo installation. The configuration's default
// texts and the demo database's campus rows both take its names from here,
// so the About window, the registry windows' status bar, the logo, the main
// window's campus, the report headers and the declarations' place all name
// the same organisation in the same state.
struct OrganizacaoDemo {
    QString nome;        // "INSTITUTO FEDERAL MARVEN"; a campus is "<nome> - CAMPUS <campus>"
    QString sigla;       // "IFMV"; a campus's short name is "<sigla> <campus>"
    QString ministerio;  // the first lines of the report headers
    QString secretaria;
    QString dominio;  // of its e-mail and web addresses
    // Where it stands: its seat's town, the state's abbreviation and name,
    // the state's telephone area code and the towns its demo people live in
    // (campuses, servants and pensioners all in that one state).
    QString cidade;      // "Belém"
    QString uf;          // "PA"
    QString nomeEstado;  // "Pará"
    QString ddd;         // "91"
    QStringList cidadesDosMoradores;
};

const OrganizacaoDemo& organizacaoDemo();

// The "today" of the demo data: the people's dates (births, documents,
// marriages, admissions, pensions) lie on or before it, so the demo is the
// same whenever it is generated (tests compare its rows) and none of them
// ever lies in the future.
QDate dataReferenciaDemo();
// A demo date brought back on or before the reference date when it would
// lie after it: as many days before the reference (within a year) as it lay
// after, so that the dates brought back stay spread out.
QDate ateAReferenciaDemo(const QDate& data);

}  // namespace rh::nucleo
