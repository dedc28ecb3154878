#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace rh::medical {

// The fixed-width records of the batch file the health-plan operator reads
// by position. Every record is 205 characters of plain ASCII; the fields
// follow the operator's text, number and date rules below.
inline constexpr int kTamanhoRegistro = 205;
// A file is closed when its records reach this many characters (line ends
// not counted); the next record opens the next file.
inline constexpr qint64 kLimiteCaracteresArquivo = 20971500;
inline constexpr const char* kFimDeLinha = "\r\n";

// Text rule: cut to `largura` characters or blank-padded to it; accented
// Latin letters become their plain letters; anything else that is not a
// digit or an unaccented letter becomes a blank. Case is kept.
QByteArray regraTexto(const QVariant& valor, int largura);
// Number rule: dots removed; a value with any other non-digit becomes
// empty; zeros on the left up to `largura`. A longer value is kept whole.
QByteArray regraNumero(const QVariant& valor, int largura);
// Date rule: YYYYMMDD. An empty date is written as 18991230, the zero point
// of the date type the operator's side has always received.
QByteArray regraData(const QVariant& valor);

// The file's name: GEAPEP_QOZ_ + year and month + sequence (two digits at
// least) + .TXT.
QString nomeArquivoRemessa(const QDate& mesReferencia, qlonglong sequencia);

struct CabecalhoRemessa {
    QString nomeArquivo;
    QVariant DATAREFERENCIA;
    QVariant CODREFERENCIA;
    QVariant NOMECONTATO;
    QVariant TELEFONECONTATO;
    QVariant CODCONVENIADA;
    QVariant UF;
    QVariant TIPOEXAME;
};

// One row of the batch rows query, as far as the servant record needs it.
struct ServidorRemessa {
    QVariant CIDADE_UNIDADE;
    QVariant NUMMATRIC;
    QVariant NOME;
    QVariant CPF;
    QVariant CODUSUARIO;
    QVariant SEXO;
    QVariant DTNASC;
    QVariant ESTADO_CIVIL;
    QVariant PAIS;
    QVariant ESTADONASC;
    QVariant DESCRCARGO;
    QVariant DTADMISSAO;
};

QByteArray registroCabecalho(const CabecalhoRemessa& c);
// `ufInstalacao`: the installation's home state (two letters).
QByteArray registroServidor(const ServidorRemessa& s, const QString& ufInstalacao);
QByteArray registroProcedimento(const QVariant& codUsuario, const QVariant& codProcedimento);
QByteArray registroTrailer(qint64 servidores, qint64 procedimentos);

}  // namespace rh::medical
