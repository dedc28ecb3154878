#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include "nucleo/esquema/RegistroEsquemas.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {

// The schema modules of these tests: the core and the medical-exam batches.
const nucleo::RegistroEsquemas& esquemasExames();

// A small, known world for the batch tests on a real database: the
// reference rows, five servants (four active), procedure groups and
// procedures, and batch 1 "PERIÓDICOS" of 2026 with SEQ_ENVIO 0, ANA MARIA
// with three procedures and ZÉLIA D'ÁVILA with one (the file's records are
// then 0, 1, 3, 3, 3, 1, 3, 9).
class FixtureExames : public TesteComContexto {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override;

    static constexpr int kRemessa = 1;
    static constexpr int kAna = 902;
    static constexpr int kZelia = 901;
    static constexpr int kBruno = 903;
    static constexpr int kCarla = 904;  // 29 February 1984
    static constexpr int kDavi = 905;   // situation "F"

    void inserirServidor(int codigo, const QString& nome, const QString& sexo,
                         const QVariant& nascimento, const QString& situacao = QStringLiteral("A"));
    qlonglong seqEnvio(int remessa = kRemessa);
    qlonglong contar(const QString& sql, const db::Parametros& parametros = {});

public:
    // The whole content of a file (empty when it cannot be read).
    static QByteArray lerArquivo(const QString& caminho);
};

}  // namespace rh::teste

namespace rh::teste {

// A folder where nothing can be written for the life of this object: its
// permissions, and for root (who ignores them) a read-only bind mount.
// valida() is false when the machine allows neither.
class PastaSomenteLeitura {
public:
    explicit PastaSomenteLeitura(const QString& pasta);
    ~PastaSomenteLeitura();
    PastaSomenteLeitura(const PastaSomenteLeitura&) = delete;
    PastaSomenteLeitura& operator=(const PastaSomenteLeitura&) = delete;
    bool valida() const { return m_valida; }

private:
    QString m_pasta;
    bool m_montada = false;
    bool m_valida = false;
};

}  // namespace rh::teste
