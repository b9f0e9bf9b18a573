-- Chart of accounts, cost centres, voucher types and their prefixes: the
-- masters that numbering, documents and postings point at.

-- The adjustment and correction accounts are checked by the accounts window;
-- no self reference, so an account copied from the standard chart may name
-- an adjustment account that is created afterwards.
CREATE TABLE CUENTAS (
    CUEN_COD            VARCHAR(20) NOT NULL,
    CUEN_NOM            VARCHAR(60) NOT NULL,
    CUEN_TERCERO        CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_CENTRO         CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_RETENCION      CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_TIPO           VARCHAR(1) DEFAULT 'N' NOT NULL,   -- N normal, I inventory, C receivable/payable, A fixed asset
    CUEN_CTAJUSTE       VARCHAR(20),
    CUEN_CTACORRECION   VARCHAR(20),
    CUEN_AJUSDB         CHAR(1) DEFAULT 'S',
    CUEN_BASEMIN        NUMERIC(15,2) DEFAULT 0,
    -- Four decimals: the posting review reads it with four, the accounts
    -- window with two; the wider scale loses nothing for either.
    CUEN_PORC           NUMERIC(15,4) DEFAULT 0,
    CONSTRAINT PK_CUENTAS PRIMARY KEY (CUEN_COD)
);

-- Standard charts side by side, one kind per TIPU_COD (1 COMERCIAL,
-- 2 OFICIAL, 3 COOPERATIVO, 4 SERVICIOSP, 5 other).
CREATE TABLE PUC (
    TIPU_COD        INTEGER NOT NULL,
    PUC_COD         VARCHAR(20) NOT NULL,
    PUC_NOM         VARCHAR(60),
    PUC_TERC        CHAR(1),
    PUC_RETEN       CHAR(1),
    PUC_CTAAJUS     VARCHAR(20),
    PUC_CTACORR     VARCHAR(20),
    PUC_AJDB        CHAR(1),
    CONSTRAINT PK_PUC PRIMARY KEY (TIPU_COD, PUC_COD)
);

CREATE TABLE PROYECTOS (
    PROY_COD        VARCHAR(4) NOT NULL,
    PROY_NOM        VARCHAR(60),
    CONSTRAINT PK_PROYECTOS PRIMARY KEY (PROY_COD)
);

CREATE TABLE CENTROS (
    PROY_COD        VARCHAR(4) NOT NULL,
    CENT_COD        VARCHAR(4) NOT NULL,
    CENT_NOM        VARCHAR(60),
    CONSTRAINT PK_CENTROS PRIMARY KEY (PROY_COD, CENT_COD),
    CONSTRAINT FK_CENT_PROYECTO FOREIGN KEY (PROY_COD) REFERENCES PROYECTOS (PROY_COD)
        ON UPDATE CASCADE
);

-- The category code is six characters wide; the voucher line columns that
-- point at it follow that width.
CREATE TABLE CONCEPTO_CONTABLE (
    CONC_COD        VARCHAR(6) NOT NULL,
    CONC_NOMBRE     VARCHAR(60),
    CONSTRAINT PK_CONCEPTO_CONTABLE PRIMARY KEY (CONC_COD)
);

-- Voucher type codes are variable text 3 here and in every column that
-- refers to them (the stored voucher header included), so keys compare alike.
CREATE TABLE TIPO_COMPROBANTE (
    TICO_COD        VARCHAR(3) NOT NULL,
    TICO_NOM        VARCHAR(60),
    CONSTRAINT PK_TIPO_COMPROBANTE PRIMARY KEY (TICO_COD)
);

CREATE TABLE PREFIJOS_CONTA (
    TICO_COD        VARCHAR(3) NOT NULL,
    PRCO_PREF       VARCHAR(4) NOT NULL,
    PRCO_AUTO       CHAR(1),
    PREF_NUMERO     VARCHAR(6),
    CONSTRAINT PK_PREFIJOS_CONTA PRIMARY KEY (TICO_COD, PRCO_PREF),
    CONSTRAINT FK_PRCO_TIPO_COMPROBANTE FOREIGN KEY (TICO_COD)
        REFERENCES TIPO_COMPROBANTE (TICO_COD) ON UPDATE CASCADE
);

-- Asset codes travel in COMPROBANTE_DETALLE.ARTI_COD (text 15).
CREATE TABLE ACTIVOS_FIJOS (
    ACFJ_COD        VARCHAR(15) NOT NULL,
    ACFJ_DESC       VARCHAR(60),
    CONSTRAINT PK_ACTIVOS_FIJOS PRIMARY KEY (ACFJ_COD)
);
