-- Demo copy of the host's "sistema.mdb": kinds of neighbourhood and provinces.
-- Province codes are shared with the taxpayers' addresses (koru.mdb) and with
-- the councils of the reference data: 0 is the Autonomous City of Buenos Aires.
PRAGMA encoding = 'UTF-8';

BEGIN;

CREATE TABLE tipobarrio (
    codigo  INTEGER PRIMARY KEY CHECK (codigo BETWEEN 0 AND 9),
    descrip TEXT(30) COLLATE NOCASE NOT NULL
);
INSERT INTO tipobarrio (codigo, descrip) VALUES
    (1, 'Barrio'),
    (2, 'Barrio cerrado'),
    (3, 'Country'),
    (4, 'Club de campo'),
    (5, 'Villa'),
    (6, 'Complejo habitacional'),
    (7, 'Parque industrial');

CREATE TABLE provincias (
    codigo  INTEGER PRIMARY KEY CHECK (codigo BETWEEN 0 AND 99),
    descrip TEXT(60) COLLATE NOCASE NOT NULL
);
INSERT INTO provincias (codigo, descrip) VALUES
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
    (22, 'Tierra del Fuego, Antártida e Islas del Atlántico Sur'),
    (23, 'Tucumán');

COMMIT;
