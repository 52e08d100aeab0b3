-- Reference database of Velmora 1.0.2 (Pelvar010002.mdb).
-- The application links these tables and reads them; only MsgConfig.Activo is
-- ever written (the start-up message switch). Eight of the tables are covered by
-- the integrity checksum taken at start-up, which reads rows in primary-key order:
-- any change to their rows needs a new expected value in the program.
PRAGMA encoding = 'UTF-8';

BEGIN;

-- Book types. Codes with rules of their own in the program:
--   4, 5    journals that may go on authorised listings by mechanical means
--   8       the inventory book, the one that carries an inventory number
--   9       other books, entered under their own name ("OTROS")
--   13, 14  subsidiary books, entered under their own name ("SUB"); their
--           descriptions must sort after every other description, because the
--           completeness check of the books relies on finding them last
--   15      a book dropped together with 4, 5 and 14 when the listings option changes
CREATE TABLE LibrosSocietarios (
    CODIGO      INTEGER PRIMARY KEY CHECK (CODIGO BETWEEN 1 AND 99),
    DESCRIPCION TEXT(50) COLLATE NOCASE NOT NULL
);
INSERT INTO LibrosSocietarios (CODIGO, DESCRIPCION) VALUES
    (1,  'Actas de Asamblea'),
    (2,  'Actas de Directorio'),
    (3,  'Registro de Acciones'),
    (4,  'Diario'),
    (5,  'Diario General'),
    (6,  'Depósito de Acciones y Asistencia a Asambleas'),
    (7,  'Actas de Gerencia'),
    (8,  'Inventario y Balances'),
    (9,  'Otros Libros'),
    (10, 'IVA Compras'),
    (11, 'IVA Ventas'),
    (12, 'Actas de Reuniones de Socios'),
    (13, 'Subdiario'),
    (14, 'Subinventario'),
    (15, 'Mayor General'),
    (16, 'Registro de Asociados'),
    (17, 'Actas del Consejo de Administración'),
    (18, 'Actas de Comisión Directiva'),
    (19, 'Registro de Sueldos y Jornales'),
    (20, 'Registro de Propietarios'),
    (21, 'Caja'),
    (22, 'Informes de Auditoría'),
    (23, 'Registro de Fiduciantes y Beneficiarios');

-- Start-up message; the first row is the one shown.
CREATE TABLE MsgConfig (
    NombreAplicativo TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Mensaje          TEXT(255) COLLATE NOCASE NOT NULL DEFAULT '',
    Activo           BOOLEAN NOT NULL DEFAULT 1 CHECK (Activo IN (0, 1))
);
INSERT INTO MsgConfig (NombreAplicativo, Mensaje, Activo) VALUES
    ('Velmora',
     'Bienvenido a Velmora, versión 1.0.2. Este aplicativo prepara la Declaración Jurada que acompaña los estados contables presentados ante KORU. Recuerde realizar diariamente un respaldo de la información.',
     1);

-- Settings kept with the reference data; the application does not read them.
CREATE TABLE Opciones (
    CODIGO      INTEGER PRIMARY KEY,
    DESCRIPCION TEXT(50) COLLATE NOCASE NOT NULL,
    VALOR       TEXT(50) COLLATE NOCASE NOT NULL DEFAULT ''
);
INSERT INTO Opciones (CODIGO, DESCRIPCION, VALOR) VALUES
    (1, 'Unidad de destino sugerida', 'A:'),
    (2, 'Capacidad de cada disquete en bytes', '1400000');

-- Legal forms offered when the host does not know the taxpayer's legal form.
-- Codes stay within three digits: the submission file writes them so.
CREATE TABLE OtrasFormasJuridicas (
    CODIGO      INTEGER PRIMARY KEY CHECK (CODIGO BETWEEN 1 AND 999),
    DESCRIPCION TEXT(50) COLLATE NOCASE NOT NULL
);
INSERT INTO OtrasFormasJuridicas (CODIGO, DESCRIPCION) VALUES
    (201, 'Asociación Civil'),
    (202, 'Fundación'),
    (203, 'Cooperativa'),
    (204, 'Mutual'),
    (205, 'Sociedad de Hecho'),
    (206, 'Unión Transitoria'),
    (207, 'Agrupación de Colaboración'),
    (208, 'Consorcio de Cooperación'),
    (209, 'Fideicomiso'),
    (210, 'Consorcio de Propietarios'),
    (211, 'Fondo Común de Inversión'),
    (212, 'Entidad Religiosa'),
    (213, 'Asociación Sindical');

-- Professional councils of economic sciences, one per jurisdiction. The
-- description is also the place of the place-and-date line of the printed form,
-- so it names the jurisdiction. Code 0, the council of the Autonomous City,
-- registers accountants by volume and page only. Codes follow the province codes
-- of the host.
CREATE TABLE Consejos (
    CODIGO      INTEGER PRIMARY KEY CHECK (CODIGO BETWEEN 0 AND 99),
    DESCRIPCION TEXT(50) COLLATE NOCASE NOT NULL
);
INSERT INTO Consejos (CODIGO, DESCRIPCION) VALUES
    (0,  'Ciudad Autónoma de Buenos Aires'),
    (1,  'Buenos Aires'),
    (2,  'Catamarca'),
    (3,  'Chaco'),
    (4,  'Chubut'),
    (5,  'Córdoba'),
    (6,  'Corrientes'),
    (7,  'Entre Ríos'),
    (8,  'Formosa'),
    (9,  'Jujuy'),
    (10, 'La Pampa'),
    (11, 'La Rioja'),
    (12, 'Mendoza'),
    (13, 'Misiones'),
    (14, 'Neuquén'),
    (15, 'Río Negro'),
    (16, 'Salta'),
    (17, 'San Juan'),
    (18, 'San Luis'),
    (19, 'Santa Cruz'),
    (20, 'Santa Fe'),
    (21, 'Santiago del Estero'),
    (22, 'Tierra del Fuego'),
    (23, 'Tucumán');

-- Sequence of a declaration: the original and its rectifications. The
-- submission file writes the code in one position.
CREATE TABLE Secuencia (
    CODIGO      INTEGER PRIMARY KEY CHECK (CODIGO BETWEEN 0 AND 9),
    DESCRIPCION TEXT(50) COLLATE NOCASE NOT NULL
);
INSERT INTO Secuencia (CODIGO, DESCRIPCION) VALUES
    (0, 'Original'),
    (1, 'Rectificativa 1'),
    (2, 'Rectificativa 2'),
    (3, 'Rectificativa 3'),
    (4, 'Rectificativa 4'),
    (5, 'Rectificativa 5'),
    (6, 'Rectificativa 6'),
    (7, 'Rectificativa 7'),
    (8, 'Rectificativa 8'),
    (9, 'Rectificativa 9');

-- Book types kept by each legal-form code. 903 stands for natural persons.
-- A code admits subsidiary books when it keeps type 5 or type 8; such codes
-- also list 13 and 14 so that the subsidiary books can be entered. Official
-- companies (108, 116, 125, 175) never declare subsidiary books. Codes that
-- keep no books (78, 191, 902) have no rows.
CREATE TABLE SociedadLibros (
    FORMAJURIDICA   INTEGER NOT NULL,
    LIBROSOCIETARIO INTEGER NOT NULL REFERENCES LibrosSocietarios (CODIGO),
    PRIMARY KEY (FORMAJURIDICA, LIBROSOCIETARIO)
);
INSERT INTO SociedadLibros (FORMAJURIDICA, LIBROSOCIETARIO) VALUES
    -- natural persons registered as traders
    (903, 4), (903, 8), (903, 13), (903, 14),
    -- Sociedad Anónima
    (86, 1), (86, 2), (86, 3), (86, 5), (86, 6), (86, 8), (86, 13), (86, 14), (86, 15),
    -- Sociedad de Responsabilidad Limitada: no general journal nor inventory
    -- book of its own here, so no subsidiary books
    (87, 4), (87, 7), (87, 10), (87, 11), (87, 12),
    -- Sociedad del Estado
    (108, 1), (108, 2), (108, 5), (108, 8),
    -- Empresa del Estado
    (116, 4), (116, 8), (116, 21),
    -- Sociedad Anónima con Participación Estatal Mayoritaria
    (125, 1), (125, 2), (125, 3), (125, 5), (125, 6), (125, 8),
    -- Ente Autárquico
    (175, 4), (175, 21),
    -- Asociación Civil
    (201, 1), (201, 4), (201, 8), (201, 13), (201, 14), (201, 16), (201, 18),
    -- Fundación
    (202, 4), (202, 8), (202, 9), (202, 13), (202, 14), (202, 17),
    -- Cooperativa
    (203, 1), (203, 4), (203, 8), (203, 13), (203, 14), (203, 16), (203, 17), (203, 22),
    -- Mutual
    (204, 1), (204, 4), (204, 8), (204, 13), (204, 14), (204, 16), (204, 18),
    -- Sociedad de Hecho
    (205, 4), (205, 10), (205, 11),
    -- Unión Transitoria
    (206, 4), (206, 8), (206, 13), (206, 14),
    -- Agrupación de Colaboración
    (207, 4), (207, 8), (207, 12), (207, 13), (207, 14),
    -- Consorcio de Cooperación
    (208, 4), (208, 12),
    -- Fideicomiso
    (209, 4), (209, 8), (209, 13), (209, 14), (209, 23),
    -- Consorcio de Propietarios
    (210, 1), (210, 19), (210, 20), (210, 21),
    -- Fondo Común de Inversión
    (211, 4), (211, 8), (211, 13), (211, 14),
    -- Entidad Religiosa
    (212, 1), (212, 4), (212, 9),
    -- Asociación Sindical
    (213, 1), (213, 4), (213, 8), (213, 13), (213, 14), (213, 16), (213, 18);

-- Nodes of the declaration screen's tree. codigo is the node key, descripcion
-- its text; only rows with detalle set are sections shown under the root,
-- which is itself listed here without the flag. orden fixes the order in
-- which the tree shows them.
CREATE TABLE TablaArbol (
    codigo      TEXT(20) COLLATE NOCASE NOT NULL UNIQUE,
    descripcion TEXT(50) COLLATE NOCASE NOT NULL,
    detalle     BOOLEAN NOT NULL DEFAULT 0 CHECK (detalle IN (0, 1)),
    orden       INTEGER PRIMARY KEY
);
INSERT INTO TablaArbol (orden, codigo, descripcion, detalle) VALUES
    (1, 'Detalle',     'Detalle',               0),
    (2, 'profesional', 'Datos del Profesional', 1),
    (3, 'informe',     'Datos del Informe',     1),
    (4, 'libro',       'Libros Societarios',    1),
    (5, 'otros',       'Otros Datos',           1);

-- Balance types. 1 carries a balance number, 2 is the initial balance (one per
-- taxpayer), 3 the irregular balance with a start date (two per taxpayer).
-- The submission file writes the code in one position.
CREATE TABLE TipoBalance (
    TIPOBALANCE BYTE NOT NULL PRIMARY KEY CHECK (TIPOBALANCE BETWEEN 1 AND 9),
    DESCRIPCION TEXT(50) COLLATE NOCASE NOT NULL
);
INSERT INTO TipoBalance (TIPOBALANCE, DESCRIPCION) VALUES
    (1, 'Anual'),
    (2, 'Inicial'),
    (3, 'Irregular'),
    (4, 'Liquidación'),
    (5, 'Fusión'),
    (6, 'Escisión');

-- Official due dates of the declaration, by the last digit of the taxpayer's
-- CUIT and the year and month in which the financial statements close
-- (year * 100 + month). The declaration falls due in the fifth month after the
-- closing: on the 13th for digits 0 and 1, the 14th for 2 and 3, the 15th for
-- 4 and 5, the 16th for 6 and 7 and the 17th for 8 and 9, moved to the next
-- Monday when that day is a Saturday or a Sunday.
CREATE TABLE Vencimientos (
    DIGITOVERIF   BYTE NOT NULL CHECK (DIGITOVERIF BETWEEN 0 AND 9),
    CIERREESTADOS LONG NOT NULL,
    VENCIMIENTO   DATETIME NOT NULL,
    PRIMARY KEY (DIGITOVERIF, CIERREESTADOS)
);
WITH RECURSIVE
    meses (anio, mes) AS (
        SELECT 1991, 1
        UNION ALL
        SELECT CASE WHEN mes = 12 THEN anio + 1 ELSE anio END,
               CASE WHEN mes = 12 THEN 1 ELSE mes + 1 END
        FROM meses
        WHERE anio * 100 + mes < 205112
    ),
    digitos (digito) AS (
        SELECT 0
        UNION ALL
        SELECT digito + 1 FROM digitos WHERE digito < 9
    ),
    plazos (digito, cierre, dia) AS (
        SELECT digito,
               anio * 100 + mes,
               date(printf('%04d-%02d-01', anio, mes), '+5 months',
                    printf('+%d days', 12 + digito / 2))
        FROM meses CROSS JOIN digitos
    )
INSERT INTO Vencimientos (DIGITOVERIF, CIERREESTADOS, VENCIMIENTO)
SELECT digito,
       cierre,
       CASE strftime('%w', dia)
           WHEN '6' THEN date(dia, '+2 days')
           WHEN '0' THEN date(dia, '+1 day')
           ELSE dia
       END
FROM plazos
ORDER BY digito, cierre;

COMMIT;
