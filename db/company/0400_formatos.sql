-- Print formats per document type and prefix, with their data items and
-- drawing items. For type 1 the prefix is an accounting voucher type and for
-- type 36 it is '0000', so the pair is not a PREFIJOS key.
-- Deleting or renaming a format carries its items along.

CREATE TABLE FORMATOS (
    TIDO_COD            INTEGER NOT NULL,
    PREF_PRE            VARCHAR(4) NOT NULL,
    FORM_IMPRE          VARCHAR(60),
    FORM_NROITEMS       INTEGER,
    FORM_PAGINAS        CHAR(1),
    FORM_ENTRELINEA     INTEGER,                   -- 1/2000 of the page height
    FORM_FONT           VARCHAR(60),
    FORM_FSIZE          INTEGER,
    FORM_PAPELAN        NUMERIC(15,2),             -- inches
    FORM_PAPELAL        NUMERIC(15,2),             -- inches
    CONSTRAINT PK_FORMATOS PRIMARY KEY (TIDO_COD, PREF_PRE),
    CONSTRAINT FK_FORM_TIPO_DOCUMENTO FOREIGN KEY (TIDO_COD)
        REFERENCES TIPO_DOCUMENTO (TIDO_COD) ON UPDATE CASCADE
);

-- A data name appears at most once per format.
CREATE TABLE FORMATO_DATOS (
    TIDO_COD            INTEGER NOT NULL,
    PREF_PRE            VARCHAR(4) NOT NULL,
    DAFO_DATO           VARCHAR(30) NOT NULL,
    DAFO_ITEM           INTEGER NOT NULL,
    DAFO_IMPRIME        CHAR(1) DEFAULT 'S',
    DAFO_POSX           INTEGER,                   -- 1/1500 of the page width
    DAFO_POSY           INTEGER,                   -- 1/2000 of the page height
    DAFO_INI            SMALLINT DEFAULT 1,
    DAFO_LONG           INTEGER,
    DAFO_FORMATO        VARCHAR(20),
    DAFO_REPITE         CHAR(1) DEFAULT 'N',
    DAFO_FONT           VARCHAR(60),
    DAFO_FSIZE          INTEGER,
    DAFO_LIQUIDA        CHAR(1) DEFAULT 'N',
    DAFO_POSYVAR        CHAR(1),
    CONSTRAINT PK_FORMATO_DATOS PRIMARY KEY (TIDO_COD, PREF_PRE, DAFO_DATO),
    CONSTRAINT FK_DAFO_FORMATO FOREIGN KEY (TIDO_COD, PREF_PRE)
        REFERENCES FORMATOS (TIDO_COD, PREF_PRE) ON DELETE CASCADE ON UPDATE CASCADE
);

-- FOLI_TIPO: 'T' text, 'L' line, 'C' box, 'G' picture.
CREATE TABLE FORMATO_LINEAS (
    TIDO_COD            INTEGER NOT NULL,
    PREF_PRE            VARCHAR(4) NOT NULL,
    FOLI_ITEM           INTEGER NOT NULL,
    FOLI_TIPO           CHAR(1) DEFAULT 'T',
    FOLI_POSX           INTEGER,
    FOLI_POSY           INTEGER,
    FOLI_X              INTEGER,
    FOLI_Y              INTEGER,
    FOLI_CADENA         VARCHAR(60),
    FOLI_FONT           VARCHAR(60),
    FOLI_FSIZE          INTEGER,
    FOLI_LIQUIDA        CHAR(1) DEFAULT 'N',
    FOLI_IMAGEN         BLOB SUB_TYPE BINARY,
    CONSTRAINT PK_FORMATO_LINEAS PRIMARY KEY (TIDO_COD, PREF_PRE, FOLI_ITEM),
    CONSTRAINT FK_FOLI_FORMATO FOREIGN KEY (TIDO_COD, PREF_PRE)
        REFERENCES FORMATOS (TIDO_COD, PREF_PRE) ON DELETE CASCADE ON UPDATE CASCADE
);
