/*
 * Recovers the text drawn in a PDF by matching patterns in its raw bytes, without parsing the
 * file's structure. Objetos splits the file into numbered objects and inflates Flate streams. Mapa
 * turns a ToUnicode CMap into a table from glyph code to text. Texto ties the two together: it
 * finds each font's CMap, then walks every content stream that uses Tj, switching tables at each
 * Tf and decoding hex-string operands four hex digits per glyph.
 */
#pragma once
// The text drawn in a PDF file that Qt wrote: content streams inflated, glyphs mapped back
// to characters through each font's ToUnicode map. Enough to read our own reports back.
#include "Zlib.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>

namespace TextoPdf {

using Zlib::Inflar;

// One object: dic is the text before the stream keyword, or the whole body when there is no
// stream; flujo holds the stream bytes, inflated when dic names FlateDecode.
struct Objeto {
    QString dic;
    QByteArray flujo;
};

inline QHash<int, Objeto> Objetos(const QByteArray& pdf) {
    QHash<int, Objeto> objetos;
    // Latin-1 maps each byte to one QChar and back, so offsets are byte offsets and toLatin1
    // recovers the stream bytes exactly.
    const QString texto = QString::fromLatin1(pdf);
    // The lazy match ends each object at its own endobj; only generation-0 objects are found.
    static const QRegularExpression re(QStringLiteral(R"((\d+) 0 obj(.*?)endobj)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        QString cuerpo = m.captured(2);
        Objeto o;
        const qsizetype s = cuerpo.indexOf(QStringLiteral("stream"));
        // If the first "stream" is preceded by "end", the body holds no stream keyword of its own,
        // so the whole body is kept as the dictionary.
        if (s >= 0 && !cuerpo.mid(s - 3, 3).startsWith(QStringLiteral("end"))) {
            o.dic = cuerpo.left(s);
            // The data starts after the keyword and its end of line, CRLF or LF.
            qsizetype inicio = s + 6;
            if (cuerpo.mid(inicio, 2) == QStringLiteral("\r\n"))
                inicio += 2;
            else if (cuerpo.mid(inicio, 1) == QStringLiteral("\n"))
                inicio += 1;
            // Taking the last endstream keeps stream bytes that happen to spell that word inside
            // the data; any end of line before it also stays in the data.
            const qsizetype fin = cuerpo.lastIndexOf(QStringLiteral("endstream"));
            QByteArray datos = cuerpo.mid(inicio, fin - inicio).toLatin1();
            o.flujo = o.dic.contains(QStringLiteral("FlateDecode")) ? Inflar(datos) : datos;
        } else {
            o.dic = cuerpo;
        }
        // A later object with the same number replaces the earlier entry.
        objetos.insert(m.captured(1).toInt(), o);
    }
    return objetos;
}

// Reads the bfchar pairs first and the bfrange entries after them, so a range overrides a
// single-character entry for the same code.
inline QHash<uint, QString> Mapa(const QByteArray& cmap) {
    QHash<uint, QString> mapa;
    const QString t = QString::fromLatin1(cmap);
    // Turns hex into UTF-16 code units four digits at a time and drops a shorter trailing group,
    // e.g. 00410042 gives AB.
    auto unicode = [](const QString& hex) {
        QString s;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            s += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
        return s;
    };
    static const QRegularExpression bloqueChar(QStringLiteral(R"(beginbfchar(.*?)endbfchar)"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression par(QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)"));
    for (auto b = bloqueChar.globalMatch(t); b.hasNext();) {
        const QString cuerpo = b.next().captured(1);
        for (auto p = par.globalMatch(cuerpo); p.hasNext();) {
            const auto m = p.next();
            // E.g. <0003> <0041> maps glyph 3 to A.
            mapa.insert(m.captured(1).toUInt(nullptr, 16), unicode(m.captured(2)));
        }
    }
    static const QRegularExpression bloqueRango(QStringLiteral(R"(beginbfrange(.*?)endbfrange)"),
                                                QRegularExpression::DotMatchesEverythingOption);
    // The destination is either one hex start value or an array holding one hex string per glyph.
    static const QRegularExpression rango(
        QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<[0-9A-Fa-f]+>|\[[^\]]*\]))"));
    static const QRegularExpression hex(QStringLiteral(R"(<([0-9A-Fa-f]+)>)"));
    for (auto b = bloqueRango.globalMatch(t); b.hasNext();) {
        const QString cuerpo = b.next().captured(1);
        for (auto r = rango.globalMatch(cuerpo); r.hasNext();) {
            const auto m = r.next();
            const uint desde = m.captured(1).toUInt(nullptr, 16);
            const uint hasta = m.captured(2).toUInt(nullptr, 16);
            // Array form: the glyphs from desde upward take the array's entries in turn, stopping
            // at hasta or when the array runs out.
            if (m.captured(3).startsWith(QLatin1Char('['))) {
                uint g = desde;
                for (auto h = hex.globalMatch(m.captured(3)); h.hasNext() && g <= hasta; ++g)
                    mapa.insert(g, unicode(h.next().captured(1)));
            } else {
                // Single form: glyph g maps to base + (g - desde), and only the first four hex
                // digits of the start count. E.g. <0010> <0012> <0041> maps 16, 17 and 18 to A, B
                // and C.
                const uint base = m.captured(3).mid(1, 4).toUInt(nullptr, 16);
                for (uint g = desde; g <= hasta; ++g)
                    mapa.insert(g, QString(QChar(char16_t(base + g - desde))));
            }
        }
    }
    return mapa;
}

// Every glyph drawn, in drawing order.
inline QString Texto(const QByteArray& pdf) {
    // fuentes maps each object that has /ToUnicode, keyed by that object's number, to the decoded
    // map of the referenced CMap object.
    const QHash<int, Objeto> objetos = Objetos(pdf);
    QHash<int, QHash<uint, QString>> fuentes;
    static const QRegularExpression toUnicode(QStringLiteral(R"(/ToUnicode\s+(\d+)\s+0\s+R)"));
    for (auto it = objetos.cbegin(); it != objetos.cend(); ++it) {
        const auto m = toUnicode.match(it->dic);
        if (m.hasMatch())
            fuentes.insert(it.key(), Mapa(objetos.value(m.captured(1).toInt()).flujo));
    }
    QString texto;
    // Matches either a font selection (/F<n> size Tf, capturing n) or a hex string shown with Tj
    // (capturing its digits); a single alternation keeps the two kinds in stream order.
    static const QRegularExpression orden(
        QStringLiteral(R"(/F(\d+)\s+[-\d.]+\s+Tf|<([0-9A-Fa-f]*)>\s*Tj)"));
    for (const Objeto& o : objetos) {
        const QString contenido = QString::fromLatin1(o.flujo);
        if (!contenido.contains(QStringLiteral("Tj")))
            continue;
        // Stays -1 until a Tf is seen, so glyphs drawn before any Tf find an empty map and add
        // nothing.
        int fuente = -1;
        for (auto it = orden.globalMatch(contenido); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty()) {
                // The number after /F is taken as the font object's number, the key used in
                // fuentes.
                fuente = m.captured(1).toInt();
                continue;
            }
            const QString glifos = m.captured(2);
            for (qsizetype i = 0; i + 4 <= glifos.size(); i += 4)
                texto += fuentes.value(fuente).value(glifos.mid(i, 4).toUInt(nullptr, 16));
        }
    }
    return texto;
}

} // namespace TextoPdf
