#include "framework/cadastro/AreaSubRegistro.h"

#include <QAction>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/cadastro/NivelSubRegistro.h"
#include "platform/db/Campo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/GradeDataset.h"

namespace rh::framework {

namespace {

bool vazioOuEmBranco(const db::Campo* campo) {
    return !campo || campo->texto().trimmed().isEmpty();
}

}  // namespace

AreaSubRegistro::AreaSubRegistro(db::Dataset& dataset, ui::Dialogos& dialogos, const Opcoes& opcoes,
                                 QWidget* parent)
    : QWidget(parent),
      m_dataset(dataset),
      m_dialogos(dialogos),
      m_falhaGravar(opcoes.falhaGravar),
      m_falhaExcluir(opcoes.falhaExcluir) {
    montar(opcoes);
    connect(&m_estado, &EstadoSubRegistro::mudou, this, &AreaSubRegistro::aplicarEstado);
    for (auto sinal : {&db::Dataset::aposAbrir, &db::Dataset::aposFechar, &db::Dataset::aposInserir,
                       &db::Dataset::aposEditar, &db::Dataset::aposGravar,
                       &db::Dataset::aposCancelar, &db::Dataset::aposExcluir})
        connect(&m_dataset, sinal, this, &AreaSubRegistro::sincronizar);
    sincronizar();
    aplicarEstado();
}

AreaSubRegistro::~AreaSubRegistro() = default;

void AreaSubRegistro::montar(const Opcoes& opcoes) {
    ConstrutorFormulario f(*this, &m_dialogos);
    auto* grade = layout();
    grade->setContentsMargins(0, 0, 0, 0);
    auto abrirCampos = [&] {
        if (opcoes.titulo.isEmpty())
            m_campos = f.painel();
        else
            m_campos = f.grupo(opcoes.titulo);
        f.fechar();
    };
    if (opcoes.disposicao == Disposicao::CamposAcima) abrirCampos();
    m_grade = f.grade(m_dataset, opcoes.colunas);
    if (opcoes.disposicao == Disposicao::GradeAcima) abrirCampos();

    QList<QAction*> acoes;
    for (const Botao& b : opcoes.botoes) {
        auto* a = new QAction(b.texto, this);
        const AcaoSubRegistro qual = b.acao;
        connect(a, &QAction::triggered, this, [this, qual] {
            switch (qual) {
                case AcaoSubRegistro::Incluir:
                    incluir();
                    break;
                case AcaoSubRegistro::Alterar:
                    alterar();
                    break;
                case AcaoSubRegistro::Excluir:
                    excluir();
                    break;
                case AcaoSubRegistro::Salvar:
                    salvar();
                    break;
                case AcaoSubRegistro::Cancelar:
                    cancelar();
                    break;
            }
        });
        m_acoes.append({qual, a});
        acoes << a;
    }
    const QList<QPushButton*> botoes = f.botoes(acoes);
    for (int i = 0; i < botoes.size(); ++i) m_botoes.append({m_acoes[i].first, botoes[i]});
}

QAction* AreaSubRegistro::acao(AcaoSubRegistro qual) const {
    for (const auto& [a, acao] : m_acoes)
        if (a == qual) return acao;
    return nullptr;
}

QPushButton* AreaSubRegistro::botao(AcaoSubRegistro qual) const {
    for (const auto& [a, botao] : m_botoes)
        if (a == qual) return botao;
    return nullptr;
}

void AreaSubRegistro::exigir(const QString& nomeCampo, const QString& mensagem,
                             ui::Dialogos::TipoMensagem tipo) {
    m_exigencias.push_back({nomeCampo, mensagem, tipo});
}

void AreaSubRegistro::aoValidar(std::function<bool()> verificacao) {
    m_verificacoes.push_back(std::move(verificacao));
}

void AreaSubRegistro::sincronizar() {
    const bool ativo = m_dataset.ativo();
    m_estado.atualizar(m_dataset.estado(), ativo && !m_dataset.vazio());
}

void AreaSubRegistro::aplicarEstado() {
    for (const auto& [qual, a] : m_acoes) a->setEnabled(m_estado.habilitada(qual));
    m_campos->setEnabled(m_estado.camposHabilitados());
}

template <class F>
void AreaSubRegistro::protegido(F&& comando) {
    try {
        comando();
    } catch (const db::ErroBanco& e) {
        m_dialogos.erroDeBanco(QStringLiteral("Não foi possível concluir a operação."), e);
    }
    try {
        sincronizar();
    } catch (const db::ErroBanco& e) {
        qWarning() << "AreaSubRegistro:" << e.mensagem();
    }
}

void AreaSubRegistro::focarPrimeiroCampo() {
    QWidget* alvo = m_primeiroCampo;
    if (!alvo) {
        for (QWidget* w : m_campos->findChildren<QWidget*>()) {
            if (w->focusPolicy() & Qt::TabFocus) {
                alvo = w;
                break;
            }
        }
    }
    if (alvo && alvo->isEnabled()) alvo->setFocus(Qt::OtherFocusReason);
}

void AreaSubRegistro::incluir() {
    if (!m_estado.habilitada(AcaoSubRegistro::Incluir)) return;
    protegido([this] {
        m_dataset.inserir();
        sincronizar();
        focarPrimeiroCampo();
    });
}

void AreaSubRegistro::alterar() {
    if (!m_estado.habilitada(AcaoSubRegistro::Alterar)) return;
    protegido([this] {
        m_dataset.editar();
        sincronizar();
        focarPrimeiroCampo();
    });
}

ui::EditorVinculado* AreaSubRegistro::editorDoCampo(const QString& nomeCampo) const {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->dataset() == &m_dataset &&
            e->nomeCampo().compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nullptr;
}

bool AreaSubRegistro::gravarEditoresPendentes() {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->dataset() == &m_dataset && e->pendente() && !e->gravarPendente()) return false;
    }
    return true;
}

bool AreaSubRegistro::verificacoesPassam() {
    for (const Exigencia& x : m_exigencias) {
        if (!vazioOuEmBranco(&m_dataset.campo(x.nomeCampo))) continue;
        if (x.tipo == ui::Dialogos::TipoMensagem::Aviso)
            m_dialogos.aviso(x.mensagem);
        else if (x.tipo == ui::Dialogos::TipoMensagem::Informacao)
            m_dialogos.informacao(x.mensagem);
        else
            m_dialogos.erro(x.mensagem);
        if (auto* w = dynamic_cast<QWidget*>(editorDoCampo(x.nomeCampo)); w && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (const auto& verificacao : m_verificacoes)
        if (!verificacao()) return false;
    return true;
}

void AreaSubRegistro::mostrarFalha(const QString& falha, const QString& mensagemBanco) {
    m_dialogos.erro(falha + QStringLiteral("\rErro:") + mensagemBanco);
}

void AreaSubRegistro::salvar() {
    if (!m_estado.habilitada(AcaoSubRegistro::Salvar) || !m_dataset.editando()) return;
    protegido([this] {
        // What was typed and not yet left is stored first, so that the
        // checks see it; a refused text keeps the row in edit.
        if (!gravarEditoresPendentes() || !verificacoesPassam()) return;
        try {
            NivelSubRegistro nivel(m_dataset.conexao());
            m_dataset.gravar();
            nivel.confirmar();
        } catch (const db::ErroBanco& e) {
            mostrarFalha(m_falhaGravar, e.mensagem());
            // Posted in memory but not kept by the database (the commit
            // failed): the grid shows again what the database holds.
            if (!m_dataset.editando()) m_dataset.reabrir();
            return;
        }
        Q_EMIT gravado();
    });
}

void AreaSubRegistro::excluir() {
    if (!m_estado.habilitada(AcaoSubRegistro::Excluir) || m_dataset.vazio()) return;
    if (!m_dialogos.confirmar(QStringLiteral("Deseja realmente EXCLUIR?"))) return;
    protegido([this] {
        try {
            NivelSubRegistro nivel(m_dataset.conexao());
            m_dataset.excluir();
            nivel.confirmar();
        } catch (const db::ErroBanco& e) {
            mostrarFalha(m_falhaExcluir, e.mensagem());
            m_dataset.reabrir();
            return;
        }
        Q_EMIT excluido();
    });
}

void AreaSubRegistro::cancelar() {
    if (!m_estado.habilitada(AcaoSubRegistro::Cancelar)) return;
    protegido([this] {
        if (m_dataset.editando()) m_dataset.cancelar();
        Q_EMIT cancelado();
    });
}

}  // namespace rh::framework
