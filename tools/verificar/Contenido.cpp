/*
 * Unpacks a submission body with zlib and checks the text inside it, adding findings to an
 * Informe. Desempaquetar inflates the body in 64 KiB chunks and caps the growing text at the size
 * that the header line's record count allows, or at Techo. Verificar splits the text into LF-ended
 * lines without copying it, checks the header line against the number of lines after it, and picks
 * the layout from the first line that begins with "01". It then checks each record's type, length,
 * characters and fields. An Orden object follows the records in file order for the sequence and
 * notes rules, and after the loop the first sound 01 and 02 records drive the verifier-number and
 * due-date-mark checks.
 */
#include "Contenido.h"

#include "Campos.h"
#include "Diseno.h"
#include "Informe.h"
#include "Reglas.h"

#include <QList>
#include <zlib.h>

namespace Contenido {

namespace {

// The header line "HEAD10vv cc rrrrrr" is 18 characters without its LF, and its record count
// occupies positions 13 to 18.
constexpr int LargoEncabezado = 18;
// The longest record (06) with its LF, and the most text any submission holds.
constexpr qint64 LargoRegistroMayor = 205 + 1;

// The most text that the header line at the start of `texto` allows: the line and its count
// of the longest record. `porCuenta` tells whether that count decided it; when the line does
// not begin with "HEAD10", its count is not digits or the count allows more, the ceiling.
qint64 Limite(const QByteArray& texto, bool* porCuenta) {
    // Positions 13 to 18 (from 1) hold the count. For example, count 000003 gives 18 + 1 + 3 × 206
    // = 637 bytes, which is below Techo, so porCuenta becomes true. Count 999999 gives
    // 205,999,813, so Techo is returned and porCuenta stays false.
    const QByteArray cuenta = texto.mid(12, 6);
    *porCuenta = false;
    if (!texto.startsWith("HEAD10") || cuenta.size() != 6 || !Campos::SonDigitos(cuenta))
        return Techo;
    const qint64 limite = LargoEncabezado + 1 + cuenta.toLongLong() * LargoRegistroMayor;
    *porCuenta = limite < Techo;
    return qMin(limite, Techo);
}

QString Citado(const QByteArray& v) {
    return u'"' + Campos::ComoTexto(v) + u'"';
}

// A line as a view into the text; conSalto is false only for a last line that no LF ends.
struct Linea {
    QByteArray texto;
    bool conSalto = true;
};

// The lines of the text, without copying it: they live as long as the text.
QList<Linea> Lineas(const QByteArray& texto) {
    QList<Linea> lineas;
    qsizetype desde = 0;
    // A final LF ends the loop with desde equal to the size, so no empty trailing line is
    // produced. "H\n01\n" gives two lines, and "H\n01" gives the same two with the second marked
    // as having no LF.
    while (desde < texto.size()) {
        const qsizetype fin = texto.indexOf('\n', desde);
        if (fin < 0) {
            lineas << Linea{QByteArray::fromRawData(texto.constData() + desde, texto.size() - desde),
                        false};
            break;
        }
        lineas << Linea{QByteArray::fromRawData(texto.constData() + desde, fin - desde), true};
        desde = fin + 1;
    }
    return lineas;
}

// Reports each deviation of the header line at its position; registros is the number of lines
// after the header.
void VerificarEncabezado(const Linea& linea, qint64 registros, Informe& informe) {
    const QByteArray& e = linea.texto;
    if (!e.startsWith("HEAD10"))
        informe.Agregar(Informe::Encabezado(1), QStringLiteral("debe comenzar con \"HEAD10\" y "
                                                               "dice %1.")
                                                    .arg(Citado(e.left(6))));
    // The position reported is just past the shorter of the line and 18: a 15-character line
    // points at 16, and a 20-character one at 19. The fixed fields are read only when the length
    // is exact, so Tomar never reaches past the line.
    if (e.size() != LargoEncabezado) {
        informe.Agregar(Informe::Encabezado(int(qMin<qsizetype>(e.size(), LargoEncabezado)) + 1),
                        QStringLiteral("mide %1 caracteres; debe medir %2.")
                            .arg(e.size())
                            .arg(LargoEncabezado));
    } else {
        // Positions 7–8, 9, 10–11 and 12 hold fixed text; each mismatch is reported at its own
        // position.
        for (auto [posicion, literal] : {std::pair{7, "01"}, {9, " "}, {10, "01"}, {12, " "}}) {
            const QByteArray v = Campos::Tomar(e, posicion, int(qstrlen(literal)));
            if (v != literal)
                informe.Agregar(Informe::Encabezado(posicion),
                                QStringLiteral("debe decir \"%1\" y dice %2.")
                                    .arg(QString::fromLatin1(literal), Citado(v)));
        }
        // The count is compared with the records only when it is all digits, so "00012a" yields
        // one finding, not two.
        const QByteArray cantidad = Campos::Tomar(e, 13, 6);
        if (!Campos::SonDigitos(cantidad))
            informe.Agregar(
                Informe::Encabezado(13),
                QStringLiteral("se esperaban dígitos y dice %1.").arg(Citado(cantidad)));
        else if (cantidad.toLongLong() != registros)
            informe.Agregar(Informe::Encabezado(13),
                            QStringLiteral("indica %1 registros y el archivo tiene %2.")
                                .arg(cantidad.toLongLong())
                                .arg(registros));
    }
    // A header line without an LF is the whole text, so in that case registros is 0.
    if (!linea.conSalto)
        informe.Agregar(Informe::Encabezado(int(e.size()) + 1),
                        QStringLiteral("falta el salto de línea (LF) que cierra la línea."));
}

// The order 01, 02, 03, 04, every 05, every 06, 07, 08; the notes' pieces numbered from 001
// and only behind a report that carries notes.
class Orden {
public:
    // The three field references point into Diseno's namespace-scope constexpr tables for the
    // chosen layout, so they stay in place for the whole check.
    Orden(Informe& informe, const Diseno::Disposicion& disposicion)
        : informe_(informe), tipoInforme_(Campo(disposicion, '2', Diseno::R02::TipoInforme)),
          opinion_(Campo(disposicion, '2', Diseno::R02::Opinion)),
          parte_(Campo(disposicion, '6', Diseno::R06::Parte)) {}

    // rango is the record type as a number, 1 to 8 for any type that De recognised. For example,
    // types 01, 02, 04, 03 report the 03 as coming after a 04. A second 02 right after the first
    // is reported as repeated, while 05 and 06 may repeat.
    void Registro(qint64 numero, const QByteArray& tipo, const QByteArray& registro, bool sano) {
        const int rango = tipo.toInt();
        const bool repetible = rango == 5 || rango == 6;
        if (rango < anterior_)
            Agregar(numero, tipo, 1,
                    QStringLiteral("un registro %1 no puede ir después de un registro 0%2.")
                        .arg(QString::fromLatin1(tipo))
                        .arg(anterior_));
        else if (rango == anterior_ && !repetible)
            Agregar(numero, tipo, 1,
                    QStringLiteral("registro %1 repetido; va uno solo por archivo.")
                        .arg(QString::fromLatin1(tipo)));
        // Keeping the highest type seen means one misplaced record does not lower the bar: after
        // 01, 04, 03, 05 only the 03 is reported.
        anterior_ = qMax(anterior_, rango);
        vistos_[rango] = true;
        // Only the first sound 02 is kept, because Nota reads its report type and opinion by
        // position, which needs a record of full length.
        if (rango == 2 && sano && informe02_.isEmpty())
            informe02_ = registro;
        if (rango == 6)
            Nota(numero, registro, sano);
    }

    // Records 05 and 06 are optional, so only the other six types are required.
    void Final() {
        for (int rango : {1, 2, 3, 4, 7, 8})
            if (!vistos_[rango])
                informe_.Agregar(QStringLiteral("Registros"),
                                 QStringLiteral("falta el registro 0%1.").arg(rango));
    }

private:
    static const Diseno::Campo& Campo(const Diseno::Disposicion& d, char tipo,
                                      const char* nombre) {
        return Diseno::CampoDe(*Diseno::De(d, '0', tipo), nombre);
    }

    void Agregar(qint64 numero, const QByteArray& tipo, int posicion, const QString& texto,
                 const QString& campo = {}) {
        informe_.Agregar(Informe::Registro(numero, tipo, posicion, campo), texto);
    }

    // The notes warning is given once per file, and only when a sound 02 came before this 06.
    // Notes are allowed only for report type '1' with an opinion other than '2'.
    void Nota(qint64 numero, const QByteArray& registro, bool sano) {
        if (!avisoNotas_ && !informe02_.isEmpty()) {
            const char tipoInforme = informe02_.at(tipoInforme_.desde - 1);
            const char opinion = informe02_.at(opinion_.desde - 1);
            if (tipoInforme != '1' || opinion == '2') {
                avisoNotas_ = true;
                Agregar(numero, "06", 1,
                        QStringLiteral("el informe del registro 02 no lleva notas (tipo de "
                                       "informe %1, opinión %2).")
                            .arg(QChar::fromLatin1(tipoInforme))
                            .arg(QChar::fromLatin1(opinion)));
            }
        }
        const QByteArray parte = Campos::Tomar(registro, parte_.desde, parte_.ancho);
        // An unreadable piece number, or one in a record of the wrong length, sets siguiente_ to
        // 0. That skips the sequence check for the next piece, which restarts the count from
        // whatever number it carries.
        if (!sano || !Campos::SonDigitos(parte)) {
            siguiente_ = 0;
            return;
        }
        const int n = parte.toInt();
        // For example, pieces 001, 002, 004 report the third as expected "003" and then expect
        // 005. Because siguiente_ starts at 1, the first piece must be 001.
        if (siguiente_ > 0 && n != siguiente_)
            Agregar(numero, "06", parte_.desde,
                    QStringLiteral("dice %1 y se esperaba \"%2\".")
                        .arg(Citado(parte))
                        .arg(siguiente_, parte_.ancho, 10, QLatin1Char('0')),
                    QString::fromUtf8(parte_.texto));
        siguiente_ = n + 1;
    }

    Informe& informe_;
    const Diseno::Campo& tipoInforme_;
    const Diseno::Campo& opinion_;
    const Diseno::Campo& parte_;
    int anterior_ = 0;
    bool vistos_[9] = {};
    QByteArray informe02_;
    bool avisoNotas_ = false;
    int siguiente_ = 1; // the piece number expected next; 0 after one that could not be read
};

// Hands the taxpayer CUIT, period, sequence and written verifier to the report, then compares the
// written verifier with the one computed from the record's own fields.
void Declaracion(qint64 numero, const QByteArray& r, const Diseno::Registro& diseno,
                 Informe& informe) {
    using namespace Diseno;
    const auto texto = [&](const char* nombre) {
        const Campo& c = CampoDe(diseno, nombre);
        return QString::fromLatin1(Campos::Tomar(r, c.desde, c.ancho));
    };
    informe.FijarDeclaracion({texto(R01::Cuit), texto(R01::Periodo), texto(R01::Secuencia),
                              texto(R01::Verificador)});
    const QString calculado = Campos::VerificadorCalculado(r, diseno);
    const QString escrito = texto(R01::Verificador);
    // No mismatch is reported when the computed value is empty (some input was not digits) or the
    // written one is not digits, since the field checks already report those cases.
    if (!calculado.isEmpty() && Campos::SonDigitos(escrito.toLatin1()) && calculado != escrito)
        informe.Agregar(Informe::Registro(numero, "01", CampoDe(diseno, R01::Verificador).desde,
                                          QString::fromUtf8(R01::Verificador)),
                        QStringLiteral("dice \"%1\" y los datos del registro dan \"%2\".")
                            .arg(escrito, calculado));
}

// A due date marked as the official one (mark 0) must be the official date for the CUIT of
// record 01 and the statements' closing of record 02.
void MarcaDeFecha(qint64 numero, const QByteArray& r02, const Diseno::Registro& diseno02,
                  const QByteArray& r01, const Diseno::Registro& diseno01, Informe& informe) {
    using namespace Diseno;
    const auto tomar = [](const QByteArray& r, const Registro& diseno, const char* nombre) {
        const Campo& c = CampoDe(diseno, nombre);
        return Campos::Tomar(r, c.desde, c.ancho);
    };
    // Any mark other than "0" makes no claim about the date, so there is nothing to compare.
    if (tomar(r02, diseno02, R02::MarcaFecha) != "0")
        return;
    const QByteArray cuit = tomar(r01, diseno01, R01::Cuit);
    const QDate cierre = QDate::fromString(
        QString::fromLatin1(tomar(r02, diseno02, R02::FechaEstados)), QStringLiteral("yyyyMMdd"));
    const QByteArray escrito = tomar(r02, diseno02, R02::Vencimiento);
    const QDate vence = QDate::fromString(QString::fromLatin1(escrito), QStringLiteral("yyyyMMdd"));
    if (cuit.isEmpty() || !Campos::SonDigitos(cuit) || !cierre.isValid() || !vence.isValid())
        return; // the fields' own checks already told what is wrong with them
    // The CUIT's last digit and the closing's year and month select the official date. The CUIT
    // comes from a sound record and passed SonDigitos, so back() is its last digit.
    const QDate oficial = Reglas::VencimientoOficial(cuit.back() - '0', cierre.year(), cierre.month());
    if (oficial == vence)
        return;
    const QString dia = QStringLiteral("dd/MM/yyyy");
    informe.Agregar(Informe::Registro(numero, "02", CampoDe(diseno02, R02::MarcaFecha).desde,
                                      QString::fromUtf8(R02::MarcaFecha)),
                    QStringLiteral("dice \"0\" (vencimiento oficial) y el vencimiento %1 no es el "
                                   "oficial: para el cierre del %2 y una CUIT terminada en %3 es "
                                   "%4.")
                        .arg(vence.toString(dia), cierre.toString(dia),
                             QChar::fromLatin1(cuit.back()), oficial.toString(dia)));
}

} // namespace

// Each failure adds one finding under "Cuerpo" and returns none. After inflateInit succeeds, the
// Fin guard frees zlib's state on every return path.
std::optional<QByteArray> Desempaquetar(const QByteArray& cuerpo, Informe& informe) {
    const QString lugar = QStringLiteral("Cuerpo");
    if (cuerpo.isEmpty()) {
        informe.Agregar(lugar, QStringLiteral("no hay datos empaquetados."));
        return std::nullopt;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        informe.Agregar(lugar, QStringLiteral("no se pudo desempaquetar."));
        return std::nullopt;
    }
    const struct Fin {
        z_stream* z;
        ~Fin() { inflateEnd(z); }
    } fin{&z};
    // Unpacked a piece at a time: once the header line is out its count sets the limit, and
    // the text stops growing as soon as it passes it.
    QByteArray texto;
    // Until the header line is out, the limit is Techo. conCuenta records whether the header's
    // count set the limit, which chooses the wording of the overflow finding.
    qint64 limite = Techo;
    bool conCuenta = false;
    // The message recovers the count from the limit: 637 gives (637 − 19) / 206 = 3 records.
    const auto pasado = [&] {
        informe.Agregar(
            lugar, conCuenta ? QStringLiteral("el contenido desempaquetado pasa de los %1 bytes "
                                              "que admiten los %2 registros de su línea de "
                                              "encabezado; no se lo verifica.")
                                   .arg(limite)
                                   .arg((limite - LargoEncabezado - 1) / LargoRegistroMayor)
                             : QStringLiteral("el contenido desempaquetado pasa de los %1 bytes "
                                              "que puede medir; no se lo verifica.")
                                   .arg(limite));
        return std::nullopt;
    };
    // Output passes through a fixed 64 KiB buffer and is appended only after the size test, so the
    // text never grows beyond the limit.
    char bloque[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(cuerpo.constData()));
    z.avail_in = uInt(cuerpo.size());
    int r = Z_OK;
    // inflate returns Z_OK while it makes progress, and Z_STREAM_END ends the loop normally. Any
    // other code, such as Z_BUF_ERROR on a cut-off stream, breaks out to the check after the loop.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(bloque);
        z.avail_out = sizeof bloque;
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END)
            break;
        const qsizetype n = qsizetype(sizeof bloque - z.avail_out);
        if (texto.size() + n > limite)
            return pasado();
        // sinCabecera is taken before appending so that the limit is computed exactly once, on the
        // chunk that carries the text past 18 bytes. That chunk may already overshoot the new
        // limit, hence the second test.
        const bool sinCabecera = texto.size() <= LargoEncabezado;
        texto.append(bloque, n);
        if (sinCabecera && texto.size() > LargoEncabezado) {
            limite = Limite(texto, &conCuenta);
            if (texto.size() > limite)
                return pasado();
            // When the count set the limit, reserving the whole allowed size avoids repeated
            // reallocation; Techo itself is never reserved.
            if (conCuenta)
                texto.reserve(limite);
        }
    }
    if (r != Z_STREAM_END) {
        informe.Agregar(lugar, QStringLiteral("no es un paquete zlib válido o está incompleto."));
        return std::nullopt;
    }
    // Bytes after the end of the zlib stream are refused rather than ignored, so the body must be
    // exactly one stream.
    if (z.avail_in > 0) {
        informe.Agregar(
            lugar,
            QStringLiteral("sobran %1 bytes después del final del paquete zlib.").arg(z.avail_in));
        return std::nullopt;
    }
    return texto;
}

// Returns 0 for empty text; otherwise it returns the number of lines after the header line,
// counting empty or unknown ones.
qint64 Verificar(const QByteArray& texto, Informe& informe) {
    const QList<Linea> lineas = Lineas(texto);
    if (lineas.isEmpty()) {
        informe.Agregar(QStringLiteral("Cuerpo"), QStringLiteral("el contenido está vacío."));
        return 0;
    }
    const qint64 registros = lineas.size() - 1;
    VerificarEncabezado(lineas.first(), registros, informe);
    // The layout is the one of the program version the first record 01 carries.
    QByteArray registro01;
    // Uses the first line beginning with "01" even if its length is wrong. When there is none,
    // registro01 stays empty and Elegir falls back to the newest layout.
    for (qint64 n = 1; n <= registros && registro01.isEmpty(); ++n)
        if (lineas.at(n).texto.startsWith("01"))
            registro01 = lineas.at(n).texto;
    const Diseno::Disposicion& disposicion = Diseno::Elegir(registro01);
    Orden orden(informe, disposicion);
    bool declaracion = false;
    QByteArray declarado01, registro02; // the first sound records 01 and 02
    qint64 numero02 = 0;
    for (qint64 n = 1; n <= registros; ++n) {
        const Linea& linea = lineas.at(n);
        const QByteArray& r = linea.texto;
        const Diseno::Registro* diseno =
            r.size() >= 2 ? Diseno::De(disposicion, r.at(0), r.at(1)) : nullptr;
        // Lines shorter than two characters, or of an unknown type, get only the character check
        // and are left out of the order checks.
        if (!diseno) {
            informe.Agregar(
                Informe::Registro(n, {}, 1),
                r.isEmpty()
                    ? QStringLiteral("línea vacía.")
                    : QStringLiteral("tipo de registro desconocido %1.").arg(Citado(r.left(2))));
            Campos::VerificarCaracteres(n, r, {}, informe);
            continue;
        }
        const QByteArray tipo(diseno->tipo, 2);
        // sano means the exact layout length; Campos::Verificar reads fields by position, so it is
        // called only then.
        const bool sano = r.size() == diseno->largo;
        if (!sano)
            informe.Agregar(
                Informe::Registro(n, tipo, int(qMin<qsizetype>(r.size(), diseno->largo)) + 1),
                QStringLiteral("mide %1 caracteres; un registro %2 mide %3.")
                    .arg(r.size())
                    .arg(QString::fromLatin1(tipo))
                    .arg(diseno->largo));
        if (!sano)
            Campos::VerificarCaracteres(n, r, tipo, informe);
        else
            Campos::Verificar(n, r, *diseno, informe);
        if (!linea.conSalto)
            informe.Agregar(Informe::Registro(n, tipo, int(r.size()) + 1),
                            QStringLiteral("falta el salto de línea (LF) que cierra el registro."));
        orden.Registro(n, tipo, r, sano);
        // Only the first sound 01 feeds the declaration; Orden has already reported any later 01
        // as repeated.
        if (tipo == "01" && sano && !declaracion) {
            declaracion = true;
            declarado01 = r;
            Declaracion(n, r, *diseno, informe);
        }
        if (tipo == "02" && sano && numero02 == 0) {
            numero02 = n;
            registro02 = r;
        }
    }
    // The date-mark check needs both records and runs after the loop, because a misplaced 02 may
    // come before the 01.
    if (!declarado01.isEmpty() && !registro02.isEmpty())
        MarcaDeFecha(numero02, registro02, *Diseno::De(disposicion, '0', '2'), declarado01,
                     *Diseno::De(disposicion, '0', '1'), informe);
    // Missing record types are reported last, after every per-record finding.
    orden.Final();
    return registros;
}

} // namespace Contenido
