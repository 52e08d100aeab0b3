/*
 * Computes SHA-256 fingerprints of a submission's volume files, one per volume and one over all of
 * them read in order. It checks them either against a given fingerprint or against a SQLite table
 * of generated files, writing findings and notes into an Informe. Calcular must run first: an
 * empty total means a volume could not be read, and both CompararCon and BuscarEnBase then report
 * that instead of comparing.
 */
#include "Huella.h"

#include "Informe.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace Huella {

namespace {

// A submission volume is at most a few megabytes; nothing larger is read.
constexpr qint64 kLimite = qint64(1) << 31;

// Feeds each 64 KiB chunk both to this file's own hash and to the shared total, so the total
// equals the SHA-256 of all volumes concatenated in call order. A read error or a size past
// kLimite returns an empty string; the running count rechecks the size against what QFileInfo
// reported before reading.
QString Sha(const QString& ruta, QCryptographicHash& total) {
    const QFileInfo info(ruta);
    if (!info.isFile() || info.size() > kLimite)
        return {};
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash propia(QCryptographicHash::Sha256);
    qint64 leidos = 0;
    for (;;) {
        const QByteArray trozo = f.read(64 * 1024);
        if (trozo.isEmpty()) {
            if (f.error() != QFileDevice::NoError)
                return {};
            break;
        }
        leidos += trozo.size();
        if (leidos > kLimite)
            return {};
        propia.addData(trozo);
        total.addData(trozo);
    }
    return QString::fromLatin1(propia.result().toHex());
}

// Inserts dashes into an eleven-character value, so "12345678901" becomes "12-34567890-1"; a value
// of any other length is shown as it is.
QString Cuit(const QString& c) {
    return c.size() == 11 ? c.left(2) + u'-' + c.mid(2, 8) + u'-' + c.right(1) : c;
}

} // namespace

// One unreadable volume makes the whole result empty, with no volume hashes and no total.
Huellas Calcular(const QStringList& rutas) {
    Huellas h;
    QCryptographicHash total(QCryptographicHash::Sha256);
    for (const QString& r : rutas) {
        const QString una = Sha(r, total);
        if (una.isEmpty())
            return {};
        h.volumenes << una;
    }
    h.total = QString::fromLatin1(total.result().toHex());
    return h;
}

void CompararCon(const QString& esperado, const Huellas& h, Informe& informe) {
    // The given value is trimmed and lowercased because toHex writes lowercase hexadecimal digits.
    const QString e = esperado.trimmed().toLower();
    if (h.total.isEmpty()) {
        informe.Agregar(QStringLiteral("Huella"),
                        QStringLiteral("no se pudo leer el archivo completo para calcularla."));
        return;
    }
    informe.Anotar(QStringLiteral("SHA-256: ") + h.total);
    if (e == h.total)
        informe.Anotar(QStringLiteral("Huella: coincide con la dada; es el archivo que se "
                                      "escribió."));
    else
        informe.Agregar(QStringLiteral("Huella"),
                        QStringLiteral("no coincide con la dada (%1): no es el archivo que se "
                                       "escribió.")
                            .arg(e));
}

void BuscarEnBase(const QString& base, const Huellas& h, int cantidadVolumenes,
                  Informe& informe) {
    const QString lugar = QStringLiteral("Registro de archivos generados");
    if (h.total.isEmpty()) {
        informe.Agregar(lugar, QStringLiteral("no se pudo leer el archivo completo para "
                                              "calcular su huella."));
        return;
    }
    const QFileInfo info(base);
    if (!info.isFile()) {
        informe.Agregar(lugar, QStringLiteral("la base %1 no existe o no es un archivo.").arg(base));
        return;
    }
    // A fresh UUID as the connection name keeps this connection apart from any other registered in
    // the process. The inner block destroys db and q before removeDatabase, so no object still
    // refers to the connection when it is removed.
    const QString nombre = QUuid::createUuid().toString();
    QString error;
    QStringList encontrados;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(info.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            error = QStringLiteral("no se pudo abrir la base %1.").arg(base);
        } else {
            QSqlQuery q(db);
            // One volume of a set is found by its own SHA-256 among the set's.
            const bool uno = cantidadVolumenes == 1;
            // Rows come newest first, so the note written at the end describes the latest match.
            if (!q.prepare(QStringLiteral(
                    "SELECT MOMENTO, CUIT, PERIODO, SECUENCIA, VERIFICADOR, VOLUMENES, HUELLAS, "
                    "SHA256 FROM ARCHIVOSGENERADOS WHERE SHA256 = ? OR (? AND instr(HUELLAS, ?) > 0) "
                    "ORDER BY MOMENTO DESC")) ) {
                error = QStringLiteral("la base %1 no tiene el registro de archivos generados.")
                            .arg(base);
            } else {
                q.addBindValue(h.total);
                // The second parameter turns on the HUELLAS search only when one volume is
                // checked; with several volumes only the total is matched.
                q.addBindValue(uno ? 1 : 0);
                q.addBindValue(h.volumenes.value(0));
                if (!q.exec()) {
                    error = QStringLiteral("no se pudo leer la base %1.").arg(base);
                } else {
                    while (q.next()) {
                        // instr in the query matches any substring of HUELLAS, so a row is kept
                        // only when its SHA256 equals the total or the volume's hash is one whole
                        // line of HUELLAS.
                        const bool entero = q.value(7).toString() == h.total;
                        if (!entero && !q.value(6).toString().split(u'\n').contains(h.volumenes.value(0)))
                            continue;
                        const QDateTime m = QDateTime::fromString(
                            q.value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                        encontrados << QStringLiteral(
                                           "lo escribió Velmora el %1 para la CUIT %2, período "
                                           "%3, secuencia %4 (Nro. Verificador %5)%6.")
                                           .arg(m.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                                Cuit(q.value(1).toString()),
                                                q.value(2).toString(), q.value(3).toString(),
                                                q.value(4).toString(),
                                                entero ? QString()
                                                       : QStringLiteral(", uno de sus %1 volúmenes")
                                                             .arg(q.value(5).toInt()));
                    }
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nombre);
    if (!error.isEmpty()) {
        informe.Agregar(lugar, error);
        return;
    }
    informe.Anotar(QStringLiteral("SHA-256: ") + h.total);
    // Every matching row is collected, but only the newest is written to the report.
    if (encontrados.isEmpty())
        informe.Agregar(lugar, QStringLiteral("ningún archivo anotado en la base tiene esta "
                                              "huella: no es un archivo que Velmora escribió "
                                              "así."));
    else
        informe.Anotar(lugar + QStringLiteral(": ") + encontrados.first());
}

} // namespace Huella
