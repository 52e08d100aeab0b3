/*
 * Re-sorts a grid by rewriting its model's SQL. SetControles must run first to keep the screen,
 * grid, model and arrow label. Each header click then calls FlechaenEncabezado, which cuts any
 * ORDER BY, appends one for the clicked column in the direction the arrow's tag chooses, moves the
 * arrow there and re-runs the statement with the old bound values.
 */
#include "ui/clsOrdenaGrilla.h"

#include "platform/Conexion.h"
#include "platform/ErrorBase.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"

#include <QHeaderView>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

void clsOrdenaGrilla::SetControles(QWidget* pantalla, QTableView* grilla, QSqlQueryModel* fuente,
                                   QLabel* flecha) {
    pantalla_ = pantalla;
    grilla_ = grilla;
    fuente_ = fuente;
    flecha_ = flecha;
    flecha_->resize(Formularios::Twips(240, 180));
    flecha_->setAlignment(Qt::AlignCenter);
}

void clsOrdenaGrilla::FlechaenEncabezado(plataforma::Conexion& base, int columna) {
    QString sql = fuente_->query().lastQuery();
    // The statement's values (the taxpayer's CUIT...) are bound again to the new text.
    const QVariantList valores = fuente_->query().boundValues();
    // Drops the old sort clause and the blank before it.
    const int p = sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive) + 1;
    // indexOf gives -1 when there is no clause, so p is 0 and the text stays; for "SELECT * FROM T
    // ORDER BY x" it gives 16, p is 17 and left(15) keeps "SELECT * FROM T".
    if (p > 0)
        sql = sql.left(std::max(p - 2, 0));

    QString campo = fuente_->record().fieldName(columna);
    // A column whose name ends in 1, such as NOMBRE1, is sorted by the name without it, NOMBRE.
    if (campo.endsWith(QLatin1Char('1')))
        campo.chop(1);

    QString clave;
    // An empty tag (the first click) or "abajo" sorts ascending and sets "arriba"; "arriba" sorts
    // descending and sets "abajo", whichever column is clicked.
    if (flecha_->property("tag").toString() == QLatin1String("arriba")) {
        sql += QStringLiteral(" ORDER BY [") + campo + QStringLiteral("] desc");
        clave = QStringLiteral("abajo");
    } else {
        sql += QStringLiteral(" ORDER BY [") + campo + QStringLiteral("]");
        clave = QStringLiteral("arriba");
    }
    flecha_->setProperty("tag", clave);
    flecha_->setPixmap(Imagenes::Icono(clave).pixmap(flecha_->size()));
    flecha_->setAccessibleName(clave == QLatin1String("arriba")
                                   ? QStringLiteral("Orden ascendente")
                                   : QStringLiteral("Orden descendente"));

    ubicarFlecha(columna);

    QSqlQuery consulta(base.db());
    // The old values are bound again by position, in their old order; a failed prepare or exec
    // throws with the statement's text.
    if (!consulta.prepare(sql))
        throw plataforma::Conexion::ErrorDe(consulta.lastError(), sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    if (!consulta.exec())
        throw plataforma::Conexion::ErrorDe(consulta.lastError(), sql);
    fuente_->setQuery(std::move(consulta));
}

// At the clicked header: right edge 10 twips inside the column's, top 15 twips below the
// grid's top.
void clsOrdenaGrilla::ubicarFlecha(int columna) {
    QHeaderView* encabezado = grilla_->horizontalHeader();
    const int derecha =
        encabezado->sectionViewportPosition(columna) + encabezado->sectionSize(columna);
    const QPoint global = encabezado->viewport()->mapToGlobal(QPoint(derecha, 0));
    const QPoint arriba = grilla_->mapToGlobal(QPoint(0, 0));
    QWidget* padre = flecha_->parentWidget();
    const QPoint esquina = padre ? padre->mapFromGlobal(QPoint(global.x(), arriba.y()))
                                 : QPoint(global.x(), arriba.y());
    flecha_->move(esquina.x() - flecha_->width() - Formularios::Twips(10),
                  esquina.y() + Formularios::Twips(15));
    flecha_->setVisible(true);
    flecha_->raise();
}
