#pragma once

#include "platform/rtf/LexicoRtf.h"
#include "platform/rtf/ListasRtf.h"
#include "platform/rtf/PaginaCodigo.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <map>
#include <memory>
#include <vector>

namespace rh::rtf {

// Interprets the tokens of an RTF document into a QTextDocument (see lerRtf
// for what it keeps). One reader reads one document.
class LeitorRtf {
public:
    explicit LeitorRtf(const QByteArray& rtf);

    // Throws ErroRtf; the document is handed over only when complete.
    std::unique_ptr<QTextDocument> ler();

private:
    enum class Destino {
        Texto,
        Ignorar,
        TabelaFontes,
        TabelaCores,
        FolhaEstilos,
        TabelaListas,
        SubstituicoesListas,
        MarcadorLista,    // \listtext, \pntext: the marker a reader without lists shows
        NumeracaoAntiga,  // \pn: the list of a paragraph before list tables existed
        Imagem,
        Unicode,  // \upr: its first version is skipped, its \ud read
    };
    enum class Vertical { Normal, Sobrescrito, Subscrito };
    struct Caractere {
        int fonte = -1;
        int meiosPontos = 24;
        bool negrito = false;
        bool italico = false;
        bool sublinhado = false;
        bool tachado = false;
        bool oculto = false;
        int cor = 0;
        int fundo = 0;
        Vertical vertical = Vertical::Normal;

        bool operator==(const Caractere&) const = default;
    };
    struct Paragrafo {
        Qt::Alignment alinhamento = Qt::AlignLeft;
        int recuoPrimeiraLinha = 0;  // twips, negative for a hanging indent
        int recuoEsquerdo = 0;
        int recuoDireito = 0;
        int espacoAntes = 0;
        int espacoDepois = 0;
        bool quebraPaginaAntes = false;
        QList<QTextOption::Tab> tabulacoes;
        QTextOption::TabType proximaTabulacao = QTextOption::LeftTab;
        int lista = 0;  // \ls; negative for the old \pn lists
        int nivelLista = 0;
    };
    struct Estado {
        Destino destino = Destino::Texto;
        Caractere caractere;
        Paragrafo paragrafo;
        int pularUnicode = 1;  // \uc
        bool definicaoEstilo = false;
        Destino destinoExterno = Destino::Texto;  // of an \upr group, for its \ud
        bool primeiroGrupoUnicode = true;
    };
    struct Estilo {
        Caractere caractere;
        Paragrafo paragrafo;
    };
    struct Fonte {
        QString nome;
        int pagina = 0;
    };
    struct Imagem {
        QByteArray hex;
        QByteArray binario;
        bool suportada = false;
        int larguraTwips = 0;
        int alturaTwips = 0;
        int larguraPixels = 0;
        int alturaPixels = 0;
    };

    void verificarEntrada() const;
    // Counts what the document being built will hold; throws ErroRtf past
    // kMemoriaMaximaRtf.
    void reservarMemoria(qint64 bytes);
    void tratarToken(const TokenRtf& token);
    void abrirGrupo();
    void fecharGrupo();
    void terminarDocumento();
    void tratarPalavra(const TokenRtf& token);
    bool tratarDestino(QByteArrayView palavra);
    bool tratarDocumento(QByteArrayView palavra, const TokenRtf& token);
    bool tratarCaractere(QByteArrayView palavra, const TokenRtf& token);
    bool tratarParagrafo(QByteArrayView palavra, const TokenRtf& token);
    bool tratarTabelas(QByteArrayView palavra, const TokenRtf& token);
    bool tratarEspeciais(QByteArrayView palavra);
    void tratarCor(char c);
    void registrarFonte();
    void tratarSimbolo(char simbolo);
    void tratarTexto(QByteArrayView dados);
    void tratarByte(unsigned char byte);
    void acrescentarCaractere(char32_t codigo);
    void acrescentarTexto(const QString& texto);
    void descarregarBytes();
    void descarregarTexto();
    void terminarParagrafo();
    void aplicarFormatoParagrafo();
    void inserirImagem(const Imagem& imagem, const Caractere& formato);
    QTextCharFormat formatoCaractere(const Caractere& c) const;
    Caractere caracterePadrao() const;
    int paginaAtual() const;
    Estado& estado() { return m_pilha.back(); }
    const Estado& estado() const { return m_pilha.back(); }

    QByteArray m_rtf;
    std::unique_ptr<QTextDocument> m_documento;
    QTextCursor m_cursor;
    std::vector<Estado> m_pilha;
    bool m_terminou = false;
    bool m_ignorarSeDesconhecido = false;  // after \*
    int m_pularRestante = 0;               // fallback characters still to skip after \uN
    QByteArray m_bytesPendentes;           // 8-bit text waiting for its code page
    QString m_textoPendente;
    Caractere m_formatoPendente;
    bool m_paragrafoTemConteudo = false;
    bool m_quebraPaginaPendente = false;

    DecodificadorPaginas m_decodificador;
    int m_paginaDocumento = 1252;
    int m_fontePadrao = -1;
    std::map<int, Fonte> m_fontes;
    int m_fonteEmLeitura = -1;
    QString m_nomeFonte;
    QList<QColor> m_cores;  // index 0 is the automatic colour (invalid)
    int m_vermelho = -1, m_verde = -1, m_azul = -1;
    std::map<int, Estilo> m_estilos;
    int m_estiloEmLeitura = -1;
    ListasRtf m_listas;
    bool m_marcadoresAntigos = false;  // of the \pn being read
    QString m_textoMarcador;           // of the paragraph being read
    std::unique_ptr<Imagem> m_imagem;
    int m_imagensInseridas = 0;
    qint64 m_memoria = 0;  // estimated bytes of the document and its pictures
};

}  // namespace rh::rtf
