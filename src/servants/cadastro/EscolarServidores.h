#pragma once

#include <QVariant>

namespace rh::db {
class Conexao;
}

namespace rh::servants {

// What RECH_PROC_ESCOLARSERVIDORES does with a schooling row.
enum class AcaoEscolar { Inserir = 1, Alterar = 2, Excluir = 3 };

// The procedure's parameters, in its own order and names; a null QVariant
// is a null parameter. For Excluir only the key matters.
struct ParametrosEscolar {
    QVariant P_CODESCOLARSERVIDOR;
    QVariant P_CODSERVIDOR;
    QVariant P_CODESCOLARIDADE;
    QVariant P_INSTITUICAO;
    QVariant P_CODCIDADE;
    QVariant P_AREA;
    AcaoEscolar P_ACTION = AcaoEscolar::Inserir;
    QVariant P_CODIES;
    QVariant P_CODAREACNPQ;
    QVariant P_DT_INICIOTITULACAO;
    QVariant P_DT_TERMINOTITULACAO;
    QVariant P_DT_OBTENCAOTITULACAO;
    QVariant P_RECONHECIDO_CAPES;
    QVariant P_SIGLA_INSTITUICAO;
    QVariant P_CODAREAOCDE;
    QVariant P_CODPAIS;
    QVariant P_CIDADE_ESTRANGEIRA;
    QVariant P_UF_ESTRANGEIRA;
    QVariant P_TIPO_INSTITUICAO;
};

// Calls RECH_PROC_ESCOLARSERVIDORES: the server's function on PostgreSQL,
// the same statements run by the program on the embedded database. Runs in
// whatever transaction the caller has open; throws db::ErroBanco.
void RECH_PROC_ESCOLARSERVIDORES(db::Conexao& conexao, const ParametrosEscolar& p);

}  // namespace rh::servants
