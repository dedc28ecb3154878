#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;
class QTextImageFormat;
class QTextList;

namespace rh::rtf {

// Writes one QTextDocument as RTF: the font, colour and list tables first,
// then each paragraph with its format and its runs of equal character
// format.
class EscritorRtf {
public:
    explicit EscritorRtf(const QTextDocument& documento);

    QByteArray escrever();

private:
    void coletarTabelas();
    void escreverCabecalho();
    void escreverTabelaListas();
    void escreverParagrafo(const QTextBlock& bloco);
    void escreverFragmento(const QTextFragment& fragmento);
    void escreverImagem(const QTextImageFormat& formato);
    void escreverFormatoCaractere(const QTextCharFormat& formato);
    void escreverTexto(const QString& texto);
    QString familia(const QTextCharFormat& formato) const;
    int indiceCor(const QColor& cor) const;

    const QTextDocument& m_documento;
    QByteArray m_saida;
    QStringList m_fontes;
    QList<QColor> m_cores;  // written from index 1; 0 is the automatic colour
    QList<QTextList*> m_listas;
};

}  // namespace rh::rtf
