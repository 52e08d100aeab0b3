#include "platform/Conexion.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace plataforma {

namespace {

// Every open connection of the process, so the workspace can be closed at once.
std::vector<Conexion*>& registro() {
    static std::vector<Conexion*> r;
    return r;
}

QString nuevoNombre() {
    static QAtomicInt n;
    return QStringLiteral("velmora-%1").arg(n.fetchAndAddRelaxed(1));
}

const QString kCatalogo = QStringLiteral("MSysVinculos");

} // namespace

ErrorBase Conexion::ErrorDe(const QSqlError& e, const QString& contexto) {
    bool ok = false;
    int numero = e.nativeErrorCode().toInt(&ok);
    if (!ok)
        numero = 1;
    QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (!contexto.isEmpty())
        texto = contexto + QStringLiteral(": ") + texto;
    return ErrorBase(numero, texto);
}

Conexion::Conexion(QString ruta) : ruta_(std::move(ruta)), nombre_(nuevoNombre()) {}

Conexion::~Conexion() { Cerrar(); }

ConexionPtr Conexion::Abrir(const QString& ruta, Modo modo) {
    if (!QFileInfo(ruta).isFile())
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra el archivo %1").arg(ruta));
    ConexionPtr c(new Conexion(ruta));
    c->abrirInterno(modo, false);
    return c;
}

ConexionPtr Conexion::Crear(const QString& ruta) {
    if (QFileInfo::exists(ruta))
        throw ErrorBase(EEXIST, QStringLiteral("El archivo %1 ya existe").arg(ruta));
    ConexionPtr c(new Conexion(ruta));
    c->abrirInterno(Modo::LecturaEscritura, true);
    return c;
}

void Conexion::abrirInterno(Modo modo, bool crear) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
    db.setDatabaseName(ruta_);
    QString opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (modo == Modo::SoloLectura)
        opciones += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(opciones);
    if (!db.open()) {
        const ErrorBase e = ErrorDe(db.lastError(), ruta_);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre_);
        throw e;
    }
    registro().push_back(this);
    try {
        // The probe: a scrambled or damaged file fails here.
        Ejecutar(QStringLiteral("SELECT count(*) FROM sqlite_master")).next();
        if (!crear)
            AdjuntarVinculos();
    } catch (...) {
        Cerrar();
        throw;
    }
}

void Conexion::CerrarTodas() {
    const auto copia = registro();
    for (Conexion* c : copia)
        c->Cerrar();
}

bool Conexion::abierta() const { return QSqlDatabase::contains(nombre_); }

void Conexion::Cerrar() {
    auto& r = registro();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (!QSqlDatabase::contains(nombre_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nombre_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre_);
    adjuntos_.clear();
}

QSqlDatabase Conexion::db() const {
    if (!QSqlDatabase::contains(nombre_))
        throw ErrorBase(3420, QStringLiteral("La conexión con la base de datos está cerrada"));
    return QSqlDatabase::database(nombre_, false);
}

QSqlQuery Conexion::Ejecutar(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErrorDe(q.lastError(), sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.bindValue(i, parametros.at(i));
    if (!q.exec())
        throw ErrorDe(q.lastError(), sql);
    return q;
}

QVariant Conexion::Valor(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = Ejecutar(sql, parametros);
    if (q.next())
        return q.value(0);
    return {};
}

void Conexion::Transaccion(const std::function<void()>& fn) {
    QSqlDatabase d = db();
    if (!d.transaction())
        throw ErrorDe(d.lastError(), QStringLiteral("BEGIN"));
    try {
        fn();
    } catch (...) {
        d.rollback();
        throw;
    }
    if (!d.commit()) {
        const ErrorBase e = ErrorDe(d.lastError(), QStringLiteral("COMMIT"));
        d.rollback();
        throw e;
    }
}

QStringList Conexion::TablasPropias() {
    QStringList r;
    QSqlQuery q = Ejecutar(QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' "
        "ESCAPE '!' AND name NOT LIKE 'MSys%' ORDER BY name"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList Conexion::Vinculos() {
    QStringList r;
    if (Valor(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type='table' AND "
                             "name=? COLLATE NOCASE"),
              {kCatalogo})
            .toInt() == 0)
        return r;
    QSqlQuery q = Ejecutar(QStringLiteral("SELECT Nombre FROM main.MSysVinculos ORDER BY rowid"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

bool Conexion::ExisteTabla(const QString& nombre) {
    QStringList esquemas{QStringLiteral("main"), QStringLiteral("temp")};
    QSqlQuery lista = Ejecutar(QStringLiteral("PRAGMA database_list"));
    while (lista.next()) {
        const QString e = lista.value(1).toString();
        if (!esquemas.contains(e))
            esquemas << e;
    }
    for (const QString& e : esquemas) {
        // Schema names come from SQLite itself, never from outside input.
        const QString sql = QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master WHERE "
                                           "type IN ('table','view') AND name=? COLLATE NOCASE")
                                .arg(e);
        if (Valor(sql, {nombre}).toInt() > 0)
            return true;
    }
    return false;
}

QString Conexion::TipoColumna(const QString& tabla, const QString& columna) {
    QSqlQuery q = Ejecutar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name=? "
                                          "COLLATE NOCASE"),
                           {tabla, columna});
    if (q.next())
        return q.value(0).toString().toUpper();
    return {};
}

QString Conexion::ArchivoDeConexion(const QString& conexion) {
    const QString clave = QStringLiteral(";DATABASE=");
    const int i = conexion.indexOf(clave, 0, Qt::CaseInsensitive);
    if (i < 0)
        return {};
    const int desde = i + clave.size();
    const int fin = conexion.indexOf(QLatin1Char(';'), desde);
    return conexion.mid(desde, fin < 0 ? -1 : fin - desde);
}

QString Conexion::ConexionDeVinculo(const QString& nombre) {
    if (!Vinculos().contains(nombre, Qt::CaseInsensitive))
        return {};
    return Valor(QStringLiteral("SELECT Conexion FROM main.MSysVinculos WHERE Nombre=? COLLATE "
                                "NOCASE"),
                 {nombre})
        .toString();
}

void Conexion::adjuntar(const QString& archivo) {
    const QString canonico = QFileInfo(archivo).absoluteFilePath();
    if (adjuntos_.contains(canonico))
        return;
    if (!QFileInfo(canonico).isFile())
        throw ErrorBase(3024, QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(canonico));
    const QString alias = QStringLiteral("vinculo%1").arg(adjuntos_.size());
    // ATTACH takes the file name as a bound value; the alias is ours.
    Ejecutar(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias), {canonico});
    adjuntos_ << canonico;
}

void Conexion::AdjuntarVinculos() {
    if (Vinculos().isEmpty())
        return;
    QSqlQuery q = Ejecutar(QStringLiteral("SELECT DISTINCT Conexion FROM main.MSysVinculos"));
    QStringList archivos;
    while (q.next())
        archivos << ArchivoDeConexion(q.value(0).toString());
    for (const QString& a : archivos)
        if (!a.isEmpty() && QFileInfo(a).isFile())
            adjuntar(a);
}

void Conexion::GuardarVinculo(const QString& nombre, const QString& conexion) {
    const QString archivo = ArchivoDeConexion(conexion);
    const QString canonico = QFileInfo(archivo).absoluteFilePath();
    if (archivo.isEmpty() || !QFileInfo(canonico).isFile())
        throw ErrorBase(3024, QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(canonico));
    Ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS main.MSysVinculos (Nombre TEXT(64) NOT "
                            "NULL COLLATE NOCASE PRIMARY KEY, Conexion LONGTEXT NOT NULL, "
                            "TablaOrigen TEXT(64) NOT NULL COLLATE NOCASE)"));
    if (!adjuntos_.contains(canonico)) {
        // Repointing: the file the link named before may no longer be needed, but
        // attaching the new one is enough for unqualified names to find it only if
        // no stale copy shadows it, so every attachment is rebuilt.
        for (int i = adjuntos_.size() - 1; i >= 0; --i)
            Ejecutar(QStringLiteral("DETACH DATABASE vinculo%1").arg(i));
        adjuntos_.clear();
        adjuntar(canonico);
    }
    const QString alias = QStringLiteral("vinculo%1").arg(adjuntos_.indexOf(canonico));
    if (Valor(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND "
                             "name=? COLLATE NOCASE")
                  .arg(alias),
              {nombre})
            .toInt() == 0)
        throw ErrorBase(3011, QStringLiteral("No se encuentra la tabla '%1' en %2.")
                                  .arg(nombre, canonico));
    Ejecutar(QStringLiteral("INSERT INTO main.MSysVinculos (Nombre, Conexion, TablaOrigen) "
                            "VALUES (?, ?, ?) ON CONFLICT(Nombre) DO UPDATE SET "
                            "Conexion=excluded.Conexion, TablaOrigen=excluded.TablaOrigen"),
             {nombre, conexion, nombre});
    // Attach the other files still named by the catalog (after a full rebuild above).
    AdjuntarVinculos();
}

void Conexion::EliminarVinculo(const QString& nombre) {
    if (Vinculos().isEmpty())
        return;
    Ejecutar(QStringLiteral("DELETE FROM main.MSysVinculos WHERE Nombre=? COLLATE NOCASE"),
             {nombre});
}

// --- repair and compaction ---------------------------------------------------------------

namespace {

void reemplazar(const QString& nuevo, const QString& destino) {
    // One rename: on POSIX it replaces the destination atomically.
    if (std::rename(QFile::encodeName(nuevo).constData(),
                    QFile::encodeName(destino).constData()) != 0) {
        const int e = errno;
        throw ErrorBase(e, QStringLiteral("No se pudo reemplazar %1").arg(destino));
    }
}

QString verificar(Conexion& c) {
    QSqlQuery q = c.Ejecutar(QStringLiteral("PRAGMA quick_check"));
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

void RepararBase(const QString& ruta) {
    const QString copia = ruta + QStringLiteral(".danada");
    QFile::remove(copia);
    if (!QFile::copy(ruta, copia))
        throw ErrorBase(EIO, QStringLiteral("No se pudo guardar una copia de %1").arg(ruta));
    const QString auxiliar = ruta + QStringLiteral(".reparada");
    QFile::remove(auxiliar);
    {
        ConexionPtr c = Conexion::Abrir(ruta); // throws when the header is unreadable
        if (verificar(*c) == QStringLiteral("ok")) {
            QFile::remove(copia);
            return;
        }
        c->Ejecutar(QStringLiteral("VACUUM INTO ?"), {auxiliar});
    }
    reemplazar(auxiliar, ruta);
}

void CompactarBase(const QString& origen, const QString& auxiliar) {
    try {
        {
            ConexionPtr c = Conexion::Abrir(origen);
            c->Ejecutar(QStringLiteral("VACUUM INTO ?"), {auxiliar});
        }
        {
            ConexionPtr c = Conexion::Abrir(auxiliar);
            const QString r = verificar(*c);
            if (r != QStringLiteral("ok"))
                throw ErrorBase(11, QStringLiteral("La copia compactada está dañada: %1").arg(r));
        }
        reemplazar(auxiliar, origen);
    } catch (...) {
        QFile::remove(auxiliar);
        throw;
    }
}

} // namespace plataforma
