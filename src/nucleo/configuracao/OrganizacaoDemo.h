#pragma once

#include <QString>

namespace rh::nucleo {

// The organisation of the demo installation. The configuration's default
// texts and the demo database's campus rows both take its names from here,
// so the About window, the registry windows' status bar, the logo, the main
// window's campus and the report headers all name the same organisation.
struct OrganizacaoDemo {
    QString nome;        // "INSTITUTO FEDERAL MARVEN"; a campus is "<nome> - CAMPUS <campus>"
    QString sigla;       // "IFMV"; a campus's short name is "<sigla> <campus>"
    QString ministerio;  // the first lines of the report headers
    QString secretaria;
    QString dominio;  // of its e-mail and web addresses
};

const OrganizacaoDemo& organizacaoDemo();

}  // namespace rh::nucleo
