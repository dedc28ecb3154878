# What the program installs on a workstation and the Debian package CPack
# makes of it (`cpack -G DEB` in a build folder; see README, "Instalação nas
# estações"). The files of the package live in pacote/; the user manual in
# docs/manual/.

set(_pacote ${PROJECT_SOURCE_DIR}/pacote)
set(_gerados ${PROJECT_BINARY_DIR}/pacote)
file(MAKE_DIRECTORY ${_gerados})

install(TARGETS cadastro-rh RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The menu entry and the program's icon, the one its windows carry (the
# freedesktop.org icon theme finds it by name).
install(FILES ${_pacote}/cadastro-rh.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/recursos/cadastro-rh.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The commented sample configuration, read when the user has none (the
# program knows the folder: RH_PASTA_CONFIGURACAO_SISTEMA).
install(FILES ${_pacote}/cadastro-rh.ini DESTINATION ${RH_PASTA_CONFIGURACAO_SISTEMA})

# The DBA's scripts of a PostgreSQL server: the roles and the database, the
# grants of the program's role.
install(FILES ${_pacote}/criar-banco-postgres.sql ${_pacote}/permissoes-postgres.sql
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cadastro-rh)

# The user manual, the package's copyright and its changelog.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/manual/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/manual)
install(FILES ${_pacote}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page and the changelog are compressed as Debian wants them:
# gzip -9 without a name or a time stamp, so the same text gives the same
# bytes. The page's date is the build's (SOURCE_DATE_EPOCH when set).
string(TIMESTAMP RH_DATA_MANUAL "%Y-%m-%d" UTC)
string(TIMESTAMP RH_DATA_PACOTE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(RH_PASTA_CONFIGURACAO ${RH_PASTA_CONFIGURACAO_SISTEMA})
set(RH_PASTA_DOCUMENTOS ${CMAKE_INSTALL_FULL_DOCDIR})
set(RH_PASTA_DADOS ${CMAKE_INSTALL_FULL_DATADIR}/cadastro-rh)
configure_file(${_pacote}/cadastro-rh.1.in ${_gerados}/cadastro-rh.1 @ONLY)
configure_file(${_pacote}/changelog.in ${_gerados}/changelog @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(arquivo cadastro-rh.1 changelog)
  add_custom_command(OUTPUT ${_gerados}/${arquivo}.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${_gerados}/${arquivo} > ${_gerados}/${arquivo}.gz
    DEPENDS ${_gerados}/${arquivo} VERBATIM)
endforeach()
add_custom_target(pacote_textos ALL DEPENDS ${_gerados}/cadastro-rh.1.gz ${_gerados}/changelog.gz)
install(FILES ${_gerados}/cadastro-rh.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_gerados}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: cadastro-rh_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cadastro-rh)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "${RH_PACOTE_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RH_PACOTE_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cadastro de servidores da Gestão de Pessoas")
# The synopsis, then the long description (CPack indents its lines).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "O programa do departamento de pessoal de uma escola técnica com vários
campi: o cadastro de servidores e pensionistas, lotações e chefias,
atividades pagas, remessas de exames médicos, relatórios, etiquetas,
exportações e mensagens, sobre um banco compartilhado (PostgreSQL no
servidor do departamento, SQLite no banco de demonstração).")
# Libraries the program links come from dpkg-shlibdeps; what it loads at run
# time is named here: Qt's SQL drivers, its X11 platform (in libqt6gui6), the
# Portuguese translations of Qt's dialogs and the fonts the reports print in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, libqt6svg6, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core")
# Only the export to the academic system's SQL Server needs ODBC.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-odbc, tdsodbc, unixodbc")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql-client, sqlite3")
# The sample configuration is the administrator's to edit: dpkg keeps the
# edited file on upgrades.
file(WRITE ${_gerados}/conffiles "${RH_PASTA_CONFIGURACAO_SISTEMA}/cadastro-rh.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${_gerados}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# Absolute destinations (/etc) go under the package's root too.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)
