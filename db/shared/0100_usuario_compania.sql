-- Users and companies of the whole installation. Every company database keeps
-- its own USUARIO with the same codes; the two databases are separate, so the
-- link between them is by value only.

CREATE TABLE USUARIO (
    USUA_COD        VARCHAR(10) NOT NULL,
    USUA_NOMBRE     VARCHAR(60),
    USUA_ADMIN      CHAR(1) DEFAULT 'N',   -- 'S': every access option is granted
    CONSTRAINT PK_USUARIO PRIMARY KEY (USUA_COD)
);

-- COMP_COD names the company's folder under datos/, so it is fixed width.
-- The name column carries COM_ rather than COMP_: kept as the suite spells it.
CREATE TABLE COMPANIA (
    COMP_COD        CHAR(3) NOT NULL,
    COM_NOMBRE      VARCHAR(80),
    COMP_NIT        VARCHAR(20),
    COMP_LOGO       BLOB SUB_TYPE BINARY,
    COMP_DIR        VARCHAR(140),
    COMP_TELS       VARCHAR(140),
    COMP_ENCABEZADO VARCHAR(140),
    CONSTRAINT PK_COMPANIA PRIMARY KEY (COMP_COD)
);
