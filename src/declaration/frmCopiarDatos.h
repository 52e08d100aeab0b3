#pragma once
// "Copiar datos de otra DDJJ": chooses another declaration of the taxpayer and the sections
// to bring from it into the selected one. Filled sections are replaced only after a
// question that names them; the copy is one transaction.
#include "records/ClaveDDJJ.h"
#include "declaration/clsCopiarDatos.h"
#include "ui/clsMensajes.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmCopiarDatos : public QDialog {
    Q_OBJECT
public:
    // destino: the selected declaration in `base`; grupo: the taxpayer's legal-form group
    // today (books entered under another group are not copied).
    frmCopiarDatos(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& destino,
                   quint8 grupo);

    // Whether the taxpayer has another declaration to copy from.
    bool HayOrigen() const { return !origenes_.isEmpty(); }
    // True once a copy has been made.
    bool Copiado() const { return copiado_; }

    QTableWidget* GridOrigen;
    // One line per section, in clsCopiarDatos::Secciones() order.
    QList<QCheckBox*> chkSeccion;
    QList<QLabel*> lblEstado;
    QList<QLabel*> lblNota;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void CrearControles();
    void CargarOrigenes();
    void GridOrigen_RowColChange();
    void AjustarTamano();
    ClaveDDJJ Origen() const;

    plataforma::Conexion& base_;
    ClaveDDJJ destino_;
    clsCopiarDatos copia_;
    clsMensajes mensajes_;
    QList<ClaveDDJJ> origenes_;
    bool copiado_ = false;
};
