/*
 * Keeps and reads the ARCHIVOSGENERADOS rows. Registrar stores a written file together with the
 * declaration's present count from CAMBIOSDDJJ, and De lists a declaration's rows. SituacionDe and
 * Situaciones compare the newest row's stored count with the present one. Comprobar re-reads the
 * file at its destination and hashes it with Sha256. Moments are stored as text in kFormato, and
 * that text is what the ORDER BY clauses sort on.
 */
#include "submission/ArchivosGenerados.h"

#include "platform/Conexion.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace ArchivosGenerados {

namespace {

// The year comes first and every field is zero-padded, so text order is time order. Moments carry
// whole seconds, so two files written in the same second tie, and rowid breaks the tie.
const QString kFormato = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Joins folder and name whether or not the stored folder ends in "/": "/m" and "/m/" both give
// "/m/".
QString Carpeta(const QString& carpeta) {
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

} // namespace

// Called inside Registrar's argument list, so the count stored is the one read on the same
// connection just before the insert.
qint64 Cambios(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    return base
        .Valor(QStringLiteral("SELECT CAMBIOS FROM CAMBIOSDDJJ WHERE") + ClaveDDJJ::Condicion(),
               clave.Parametros())
        .toLongLong();
}

// The first four placeholders take clave.Parametros() in CUIT, PERIODO, SECUENCIA, TIPOBALANCE
// order. The volume hashes are stored as one text joined by newlines, which De splits back.
void Registrar(plataforma::Conexion& base, const ClaveDDJJ& clave, const Escrito& e,
               const QString& verificador, qint32 registros, const QDateTime& momento) {
    base.Ejecutar(
        QStringLiteral("INSERT INTO ARCHIVOSGENERADOS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                       "MOMENTO, MEDIO, DESTINO, VOLUMENES, ARCHIVO, VERIFICADOR, REGISTROS, "
                       "TAMANO, SHA256, HUELLAS, CAMBIOS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?)"),
        clave.Parametros() +
            QVariantList{momento.toString(kFormato), int(e.medio), e.destino, e.volumenes,
                         e.archivo, verificador, registros, e.tamano, e.sha256,
                         e.huellas.join(QLatin1Char('\n')), Cambios(base, clave)});
}

// rowid DESC puts the later insert first when two rows share a moment.
QList<Archivo> De(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    QSqlQuery q = base.Ejecutar(
        QStringLiteral("SELECT MOMENTO, MEDIO, DESTINO, VOLUMENES, ARCHIVO, VERIFICADOR, "
                       "REGISTROS, TAMANO, SHA256, HUELLAS, CAMBIOS FROM ARCHIVOSGENERADOS WHERE") +
            ClaveDDJJ::Condicion() + QStringLiteral(" ORDER BY MOMENTO DESC, rowid DESC"),
        clave.Parametros());
    QList<Archivo> r;
    while (q.next()) {
        Archivo a;
        a.momento = QDateTime::fromString(q.value(0).toString(), kFormato);
        // Any stored value other than 1 reads as Carpeta.
        a.medio = q.value(1).toInt() == 1 ? Medio::Volumenes : Medio::Carpeta;
        a.destino = q.value(2).toString();
        a.volumenes = q.value(3).toInt();
        a.archivo = q.value(4).toString();
        a.verificador = q.value(5).toString();
        a.registros = q.value(6).toInt();
        a.tamano = q.value(7).toLongLong();
        a.sha256 = q.value(8).toString();
        // SkipEmptyParts turns an empty stored text into an empty list rather than a list holding
        // one empty hash.
        a.huellas = q.value(9).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        a.cambios = q.value(10).toLongLong();
        r << a;
    }
    return r;
}

// Plain decimal fields joined by "|": cuit "C", periodo 7, secuencia 0 and tipobalance 1 give
// "C|7|0|1". A lookup into Situaciones must build its key the same way.
QString Llave(const QString& cuit, qint32 periodo, qint16 secuencia, qint16 tipobalance) {
    return QStringLiteral("%1|%2|%3|%4").arg(cuit).arg(periodo).arg(secuencia).arg(tipobalance);
}

namespace {

// The newest file of each declaration (or of one), with the present change count.
const QString kUltimos = QStringLiteral(
    "SELECT a.CUIT, a.PERIODO, a.SECUENCIA, a.TIPOBALANCE, a.MOMENTO, a.VERIFICADOR, "
    "a.CAMBIOS, COALESCE(c.CAMBIOS, 0) FROM ARCHIVOSGENERADOS a "
    "LEFT JOIN CAMBIOSDDJJ c ON c.CUIT = a.CUIT AND c.PERIODO = a.PERIODO AND "
    "c.SECUENCIA = a.SECUENCIA AND c.TIPOBALANCE = a.TIPOBALANCE "
    "WHERE a.rowid = (SELECT b.rowid FROM ARCHIVOSGENERADOS b WHERE b.CUIT = a.CUIT AND "
    "b.PERIODO = a.PERIODO AND b.SECUENCIA = a.SECUENCIA AND b.TIPOBALANCE = a.TIPOBALANCE "
    "ORDER BY b.MOMENTO DESC, b.rowid DESC LIMIT 1)");

// Column indices follow kUltimos: 4 is the moment, 5 the verifier, 6 the count stored with the
// file, 7 the present count. A stored 12 with a present 15 reads as Modificada. Equal counts read
// as Generada, and so does a present count of 0, which COALESCE gives when CAMBIOSDDJJ has no row.
Situacion Leer(const QSqlQuery& q) {
    Situacion s;
    s.momento = QDateTime::fromString(q.value(4).toString(), kFormato);
    s.verificador = q.value(5).toString();
    s.estado = q.value(7).toLongLong() > q.value(6).toLongLong() ? Estado::Modificada
                                                                  : Estado::Generada;
    return s;
}

} // namespace

Situacion SituacionDe(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    // kUltimos already ends in a WHERE, so the keys are appended with AND. When no row comes back,
    // the default Situacion is returned, which is NoGenerada.
    QSqlQuery q = base.Ejecutar(kUltimos + QStringLiteral(" AND a.CUIT=? AND a.PERIODO=? AND "
                                                          "a.SECUENCIA=? AND a.TIPOBALANCE=?"),
                                clave.Parametros());
    return q.next() ? Leer(q) : Situacion{};
}

QHash<QString, Situacion> Situaciones(plataforma::Conexion& base) {
    QHash<QString, Situacion> r;
    // One query covers every declaration; a declaration with no file gets no entry.
    QSqlQuery q = base.Ejecutar(kUltimos);
    while (q.next())
        r.insert(Llave(q.value(0).toString(), q.value(1).toInt(), qint16(q.value(2).toInt()),
                       qint16(q.value(3).toInt())),
                 Leer(q));
    return r;
}

QString TextoMomento(const QDateTime& momento) {
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString Texto(const Situacion& s) {
    switch (s.estado) {
    case Estado::NoGenerada:
        return QStringLiteral("no generada");
    case Estado::Generada:
        return QStringLiteral("generada el %1 a las %2")
            .arg(s.momento.toString(QStringLiteral("dd/MM/yyyy")),
                 s.momento.toString(QStringLiteral("HH:mm")));
    case Estado::Modificada:
        return QStringLiteral("modificada después de generar");
    }
    // Reached only by a value outside the three cases.
    return {};
}

// The size is checked twice, once before reading and again as bytes arrive, so the limit holds
// even if the file changes in between. A read error also returns empty.
QString Sha256(const QString& ruta, qint64 limite) {
    const QFileInfo info(ruta);
    if (!info.isFile() || info.size() > limite)
        return {};
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    qint64 leidos = 0;
    while (!f.atEnd()) {
        const QByteArray trozo = f.read(64 * 1024);
        if (trozo.isEmpty() && f.error() != QFileDevice::NoError)
            return {};
        if (trozo.isEmpty())
            break;
        leidos += trozo.size();
        // A file that grows while it is read is not the one recorded.
        if (leidos > limite)
            return {};
        h.addData(trozo);
    }
    // toHex gives lowercase, the same form stored in sha256 and huellas.
    return QString::fromLatin1(h.result().toHex());
}

Comprobacion Comprobar(const Archivo& a) {
    const QString ruta = Carpeta(a.destino) + a.archivo;
    const QFileInfo info(ruta);
    if (!info.exists() || !info.isFile())
        return Comprobacion::NoEsta;
    // Only a folder's file is compared by size first. At a mount point only one volume of the set
    // is present, so its size need not equal the recorded total.
    if (a.medio == Medio::Carpeta && info.size() != a.tamano)
        return Comprobacion::Distinto;
    const QString huella = Sha256(ruta, a.tamano);
    if (huella.isEmpty()) {
        // Longer than the file was, or unreadable: not the file written.
        QFile f(ruta);
        // An empty hash from a file no longer than recorded that still opens means a read error,
        // which counts as Distinto. A file that cannot be opened counts as NoEsta.
        return info.size() > a.tamano || f.open(QIODevice::ReadOnly) ? Comprobacion::Distinto
                                                                      : Comprobacion::NoEsta;
    }
    if (huella == a.sha256)
        return Comprobacion::Coincide;
    // A volume of a set: the one now at the mount point.
    if (a.medio == Medio::Volumenes && a.huellas.contains(huella))
        return Comprobacion::Coincide;
    return Comprobacion::Distinto;
}

QString Texto(Comprobacion c) {
    switch (c) {
    case Comprobacion::Coincide:
        return QStringLiteral("coincide");
    case Comprobacion::Distinto:
        return QStringLiteral("distinto");
    case Comprobacion::NoEsta:
        return QStringLiteral("no está");
    }
    return {};
}

} // namespace ArchivosGenerados
