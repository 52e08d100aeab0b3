#pragma once
// Sorts a grid by a clicked column header: rewrites the ORDER BY clause of the grid's
// statement, alternates the direction on each click (whichever column) and places a small
// arrow picture at the clicked header.
#include <QPointer>

namespace plataforma {
class Conexion;
}

class QLabel;
class QSqlQueryModel;
class QTableView;
class QWidget;

class clsOrdenaGrilla {
public:
    // fuente: the model that feeds the grid; its query's text is the grid's statement, and
    // the values bound to it are bound again to the sorted statement.
    // The arrow is sized to 240 x 180 twips; its tag (property "tag") starts empty.
    void SetControles(QWidget* pantalla, QTableView* grilla, QSqlQueryModel* fuente,
                      QLabel* flecha);
    // Called from the header click. Re-queries on the given connection; a statement that
    // fails throws plataforma::ErrorBase to the caller.
    void FlechaenEncabezado(plataforma::Conexion& base, int columna);

private:
    void ubicarFlecha(int columna);

    QPointer<QWidget> pantalla_;
    QPointer<QTableView> grilla_;
    QPointer<QSqlQueryModel> fuente_;
    QPointer<QLabel> flecha_;
};
