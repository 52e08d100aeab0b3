-- Demo copy of the host's "koru.mdb": taxpayers, their activities and their
-- addresses. CUITs are stored as eleven digits, the way the host module passes
-- them on the command line. Province and neighbourhood-kind codes are those of
-- the demo "sistema.mdb". data/demo/README.md lists what each taxpayer shows.
PRAGMA encoding = 'UTF-8';

BEGIN;

CREATE TABLE contribs (
    cuit           TEXT(11) COLLATE NOCASE NOT NULL UNIQUE,
    descrip        TEXT(100) COLLATE NOCASE NOT NULL,
    mesCierreEjCom INTEGER NOT NULL CHECK (mesCierreEjCom BETWEEN 1 AND 12),
    formajuridica  INTEGER NOT NULL DEFAULT 0,
    tipopersona    INTEGER NOT NULL DEFAULT 0,
    ncontrib       INTEGER PRIMARY KEY
);

CREATE TABLE actcontrib (
    ncontrib INTEGER NOT NULL REFERENCES contribs (ncontrib),
    codact   TEXT(6) COLLATE NOCASE NOT NULL,
    TipoAct  TEXT(20) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (ncontrib, codact)
);

CREATE TABLE domicilio (
    ncontrib   INTEGER NOT NULL REFERENCES contribs (ncontrib),
    domFiscal  BOOLEAN NOT NULL DEFAULT 0 CHECK (domFiscal IN (0, 1)),
    calle      TEXT(40) COLLATE NOCASE,
    nro        TEXT(10) COLLATE NOCASE,
    sector     TEXT(10) COLLATE NOCASE,
    torre      TEXT(10) COLLATE NOCASE,
    piso       TEXT(10) COLLATE NOCASE,
    Dtoofloc   TEXT(10) COLLATE NOCASE,
    manzana    TEXT(10) COLLATE NOCASE,
    barrio     TEXT(40) COLLATE NOCASE,
    tipoBarrio TEXT(1) COLLATE NOCASE,
    Localidad  TEXT(40) COLLATE NOCASE,
    partido    TEXT(50) COLLATE NOCASE,
    codProv    INTEGER,
    CodPostal  TEXT(8) COLLATE NOCASE
);
CREATE INDEX domicilio_ncontrib ON domicilio (ncontrib, domFiscal);

INSERT INTO contribs (ncontrib, cuit, descrip, mesCierreEjCom, formajuridica, tipopersona) VALUES
    -- natural person
    (1001, '20274589133', 'Paredes, Julián Andrés', 12, 0, 0),
    -- legal person whose legal form the host does not know
    (1002, '30712345604', 'Club Social y Deportivo Los Aromos', 12, 0, 1),
    -- official company (Sociedad del Estado)
    (1003, '30688123476', 'Aguas del Valle Sociedad del Estado', 12, 108, 1),
    -- Sociedad Anónima
    (1004, '30704155294', 'Metalúrgica Río Cuarto S.A.', 6, 86, 1),
    -- Sociedad de Responsabilidad Limitada
    (1005, '30715833065', 'Distribuidora Los Andes S.R.L.', 3, 87, 1),
    -- Sociedad Anónima
    (1006, '33690218777', 'Transportes Patagónicos S.A.', 9, 86, 1),
    -- Sociedad Accidental o en Participación: keeps no corporate books
    (1007, '30709982148', 'Olivares del Famatina', 4, 78, 1),
    -- Sociedad Anónima
    (1008, '34715603243', 'Inversora del Sur S.A.', 12, 86, 1);

INSERT INTO actcontrib (ncontrib, codact, TipoAct) VALUES
    (1001, '475230', 'Principal'),
    (1001, '461092', 'Secundaria'),
    (1002, '931010', 'Principal'),
    (1003, '360010', 'Principal'),
    (1004, '259910', 'Principal'),
    (1004, '331101', 'Secundaria'),
    (1005, '463129', 'Principal'),
    (1006, '492280', 'Principal'),
    (1006, '522099', 'Secundaria'),
    (1007, '012610', 'Principal'),
    -- no main activity on record
    (1008, '649999', 'Secundaria');

INSERT INTO domicilio (ncontrib, domFiscal, calle, nro, sector, torre, piso, Dtoofloc,
                       manzana, barrio, tipoBarrio, Localidad, partido, codProv, CodPostal) VALUES
    -- every part of the address filled in, within the widths of the submission file
    (1001, 1, 'Avenida Valparaíso', '3750', 'B', '2', '7', 'C',
              '14', 'Jardín Espinosa', '6', 'Córdoba', 'Capital', 5, 'X5016DAK'),
    -- a second, non-fiscal address
    (1001, 0, 'Avenida Colón', '3150', NULL, NULL, NULL, NULL,
              NULL, 'Alto Alberdi', '1', 'Córdoba', 'Capital', 5, 'X5003DCS'),
    (1002, 1, 'Belgrano', '560', NULL, NULL, NULL, NULL,
              NULL, NULL, NULL, 'San Isidro', 'San Isidro', 1, 'B1642AAK'),
    (1003, 1, 'Avenida España', '1050', NULL, NULL, '3', NULL,
              NULL, NULL, NULL, 'Mendoza', 'Capital', 12, 'M5500GJN'),
    -- written in lower case, tower and floor only blanks
    (1004, 1, 'sobremonte', '980', NULL, '   ', '  ', 'b',
              NULL, 'alberdi', '1', 'río cuarto', 'río cuarto', 5, 'x5800bdp'),
    -- no province and no postal code
    (1005, 1, 'Avenida Libertador', '2450', NULL, NULL, NULL, NULL,
              NULL, NULL, NULL, 'San Juan', 'Capital', NULL, NULL),
    -- street longer than its twenty places in the submission file
    (1006, 1, 'Avenida Presidente Arturo Illia', '1480', NULL, NULL, NULL, NULL,
              NULL, 'Parque Industrial', '7', 'Neuquén', 'Confluencia', 14, 'Q8300BMF'),
    (1007, 1, 'Ruta Nacional 40', 'S/N', NULL, NULL, NULL, NULL,
              NULL, NULL, NULL, 'Chilecito', 'Chilecito', 11, 'F5360XAA'),
    -- only a non-fiscal address
    (1008, 0, 'Florida', '537', NULL, NULL, '4', 'A',
              NULL, NULL, NULL, 'C.A.B.A.', NULL, 0, 'C1005AAK');

COMMIT;
