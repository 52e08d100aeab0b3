#pragma once
// A temporary installation laid out as the program sees it:
//   <raiz>/koru.mdb, <raiz>/sistema.mdb       demo host databases
//   <raiz>/velmora/                           program folder: reference db, help, reports, pakrun
// Creating one fixes the program's folder, puts QStandardPaths in test mode and resets
// the working state. Everything is removed when it goes away.
#include <QString>
#include <QTemporaryDir>

class Instalacion {
public:
    explicit Instalacion(bool conHost = true);
    ~Instalacion();

    QString raiz() const { return dir_.path(); }
    QString carpeta() const { return dir_.path() + QStringLiteral("/velmora"); }
    QString ruta(const QString& archivo) const { return carpeta() + QLatin1Char('/') + archivo; }
    QString rutaQel() const { return ruta(QStringLiteral("Qel.mdb")); }

    // What start-up does before its windows: creates Qel.mdb when missing, opens it as
    // modPrincipal::BaseDatos, links, upgrades, and sets CuitActual.
    void Preparar(const QString& cuit = QStringLiteral("20274589133"));

    // Runs SQL text into a database file with the sqlite3 program (fixtures only).
    static void CargarSql(const QString& archivoSql, const QString& base);

private:
    QTemporaryDir dir_;
};
