#pragma once
// "Generar CD/Disquete/Archivo": where the submission file goes. The packed body (the
// working folder's ddjjqel1.tmp) is written with a header line of its own either into a
// folder of any mounted volume (CD, upload over the internet) or split over removable
// volumes of 1,400,000 bytes each. Every copy is written under a temporary name and renamed
// to fileDestino only when complete, so a failed or cancelled copy leaves no file that looks
// like a good submission.
//
// Use: construct with a parent, set the properties, run through Dialogos::EjecutarModal.
#include "submission/ArchivosGenerados.h"
#include "ui/clsMensajes.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QtGlobal>
#include <optional>

class QComboBox;
class QCryptographicHash;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QGroupBox;

class frmGenerarDisquete : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString fileOrigen READ fileOrigen WRITE setFileOrigen)
    Q_PROPERTY(QString pathOrigen READ pathOrigen WRITE setPathOrigen)
    Q_PROPERTY(QString fileDestino READ fileDestino WRITE setFileDestino)
    Q_PROPERTY(qint32 cantReg READ cantReg WRITE setCantReg)
    Q_PROPERTY(float bytesPorDisquete READ bytesPorDisquete WRITE setBytesPorDisquete)
public:
    explicit frmGenerarDisquete(QWidget* padre = nullptr);
    ~frmGenerarDisquete() override;

    // The packed body's name ("ddjjqel1.tmp") and its folder (the working folder, with or
    // without its final separator).
    QString fileOrigen() const { return fileOrigen_; }
    void setFileOrigen(const QString& valor) { fileOrigen_ = valor; }
    QString pathOrigen() const { return pathOrigen_; }
    void setPathOrigen(const QString& valor) { pathOrigen_ = valor; }
    // The name on every medium: the six digits of the verifier number + "F0780.dat".
    QString fileDestino() const { return fileDestino_; }
    void setFileDestino(const QString& valor) { fileDestino_ = valor; }
    // The record count written in every volume header.
    qint32 cantReg() const { return cantReg_; }
    void setCantReg(qint32 valor) { cantReg_ = valor; }
    // Capacity of one removable volume in bytes, header included (1400000).
    float bytesPorDisquete() const { return bytesPorDisquete_; }
    void setBytesPorDisquete(float valor) { bytesPorDisquete_ = valor; }

    // Copies origen to destino with a one-volume header. Bytes written (header included),
    // 0 when nothing was copied.
    // `huella`, when given, takes the SHA-256 of the bytes written.
    double CopyFile(const QString& origen, const QString& destino,
                    QCryptographicHash* huella = nullptr);
    // Splits origen over removable volumes at `unidad` (a mount point). False when every
    // volume was written, true when the user cancelled.
    bool MVolCopy(const QString& origen, const QString& archivo, const QString& unidad,
                  double bytesPorVolumen);
    // Sets the progress bar to 0 and empties the first two panels of the status bar.
    void limpiarprogesocopia();

    // What was written, once a copy to a folder or a whole set of volumes is complete;
    // nothing while none is.
    const std::optional<ArchivosGenerados::Escrito>& escrito() const { return escrito_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CrearControles();
    QWidget* CrearPestanaDisquete();
    QWidget* CrearPestanaCarpeta();
    void CargarDisqueteras();
    void CargarUnidades();

    void drvLista_Change();
    void dirDirectorio_Change();
    void dirDirectorio_Expandir(QTreeWidgetItem* item);
    void cboDisqueteras_Click();
    void cmdExaminar_Click();
    void cmdCrearCarpeta_Click();
    void cmdFormatear_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void ActualizarBotonesCarpeta();
    bool IrACarpeta(const QString& carpeta);
    static QString UltimaCarpeta();

    void ViaEstandard();
    void viaDisquete();
    bool fDiscoListo(const QString& unidad, const QString& ruta, qint64 bytesNecesarios,
                     int nroVolumen, int cantVolumenes);
    bool ReintentarCopia(const QString& mensaje);
    bool ReintentarEnUnidad(int numero);
    bool espacioDisponible(const QString& unidad, qint64 bytes);
    bool ConfirmarReemplazo(const QString& ruta);
    struct VolumenEscrito {
        QString ruta;
        qint64 largo = 0;
        QDateTime modificado;
        QByteArray cabecera;
    };
    void QuitarVolumenes(const QList<VolumenEscrito>& escritos);
    void MostrarPorcentaje(int porcentaje);

    QString fileOrigen_;
    QString pathOrigen_;
    QString fileDestino_;
    qint32 cantReg_ = 0;
    float bytesPorDisquete_ = 1400000.0f;
    clsMensajes mensajes_;
    std::optional<ArchivosGenerados::Escrito> escrito_;

    QTabWidget* tabDestino = nullptr;
    QGroupBox* fraUnidad = nullptr;
    QComboBox* cboDisqueteras = nullptr;
    QPushButton* cmdFormatear = nullptr;
    QGroupBox* fraDestino = nullptr;
    QLabel* lblDest = nullptr;
    QPushButton* cmdExaminar = nullptr;
    QComboBox* drvLista = nullptr;
    QTreeWidget* dirDirectorio = nullptr;
    QPushButton* cmdCrearCarpeta = nullptr;
    QProgressBar* prgProgreso = nullptr;
    QStatusBar* stbEstado = nullptr;
    QLabel* pnlTexto = nullptr;
    QLabel* pnlPorcentaje = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
};
