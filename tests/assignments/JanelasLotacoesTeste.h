#pragma once

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <ostream>

#include "assignments/FixtureLotacoes.h"
#include "framework/pesquisa/TFpesqPadrao.h"
#include "framework/pesquisa/TfrmPesquisaTabelas.h"
#include "platform/db/Dataset.h"
#include "platform/ui/GradeDataset.h"
#include "support/Digitar.h"
#include "support/TextosNasFalhas.h"

namespace rh::teste {

// What the window tests share: driving the table search and typing into
// masked edits as a user does.
class JanelasLotacoesTeste : public FixtureJanelasLotacoes {
protected:
    // The next table searches look for `valor` in `campo` and choose the
    // first row found (nothing when `valor` is empty: the user cancels).
    void planejarPesquisa(const QString& campo, const QString& valor) {
        executor.defineInterceptador([campo, valor](QWidget& w) {
            auto& d = dynamic_cast<framework::TfrmPesquisaTabelas&>(w);
            if (valor.isEmpty()) {
                d.cancelar();
                return d.result();
            }
            d.comboCampos()->setCurrentIndex(int(d.camposDoModelo().indexOf(campo)));
            d.editValor()->setText(valor);
            d.acaoPesquisar()->trigger();
            d.escolher();
            return d.result();
        });
    }
    // The next standard searches look for `valor` in the field labelled
    // `rotulo` and leave with "OK" on the first row found (or "&Fechar" when
    // `valor` is empty). The texts found are collected in `achados`.
    void planejarLocalizar(const QString& rotulo, const QString& valor,
                           QStringList* achados = nullptr, const QString& coluna = {}) {
        executor.defineInterceptador([=](QWidget& w) {
            auto& d = dynamic_cast<framework::TFpesqPadrao&>(w);
            if (valor.isEmpty()) {
                d.fechar();
                return d.result();
            }
            d.comboCampos()->setCurrentIndex(d.comboCampos()->findText(rotulo));
            d.editValor()->setText(valor);
            d.localizar();
            if (achados) {
                db::Dataset* ds = d.grade()->dataset();
                for (int i = 0; ds && i < ds->contagem(); ++i)
                    *achados << ds->valorNaLinha(i, ds->campo(coluna).indice()).toString();
            }
            d.ok();
            return d.result();
        });
    }
    // Clears a line edit and types `texto` (empty: leaves it blank).
    static void digitarEm(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        teste::digitar(e, texto);
    }
    QString nomeSetor(qlonglong codSetor) {
        return conexao()
            .valor(QStringLiteral("SELECT DESCRICAO2 FROM VORK_VW_SETORES WHERE CODSETOR = :C"),
                   {{QStringLiteral("C"), codSetor}})
            .toString();
    }
};

}  // namespace rh::teste
