-- Stock and cost ledger: one row per movement of an article in a warehouse
-- (and lot), written for each stored line of a document that moves stock.
-- Quantities are in base units of the article. The rows are produced by the
-- database when documents are stored; the ledger's rules come later.
-- "Has the article moved" is answered by any row of the article.

CREATE TABLE MOVIMIENTO_ARTICULO (
  MOAR_ID         INTEGER     NOT NULL,
  ARTI_COD        VARCHAR(15) NOT NULL,
  BODE_COD        VARCHAR(2)  NOT NULL,
  MOAR_LOTE       VARCHAR(15),
  TIDO_COD        INTEGER     NOT NULL,
  -- identifier and line of the document; polymorphic by TIDO_COD, no FK
  MOAR_IDDOC      INTEGER     NOT NULL,
  MOAR_ITEM       INTEGER,
  MOAR_FECHA      DATE        NOT NULL,
  MOAR_CANTENT    NUMERIC(15,4) DEFAULT 0 NOT NULL,
  MOAR_CANTSAL    NUMERIC(15,4) DEFAULT 0 NOT NULL,
  MOAR_COSTO      NUMERIC(15,4),
  MOAR_ANULADO    CHAR(1)     DEFAULT 'N' NOT NULL,
  CONSTRAINT PK_MOVIMIENTO_ARTICULO PRIMARY KEY (MOAR_ID),
  CONSTRAINT FK_MOAR_ARTI FOREIGN KEY (ARTI_COD) REFERENCES ARTICULO (ARTI_COD),
  CONSTRAINT FK_MOAR_BODE FOREIGN KEY (BODE_COD) REFERENCES BODEGA (BODE_COD),
  CONSTRAINT FK_MOAR_TIDO FOREIGN KEY (TIDO_COD) REFERENCES TIPO_DOCUMENTO (TIDO_COD)
);

CREATE INDEX IX_MOAR_ARTI_BODE_FECHA ON MOVIMIENTO_ARTICULO (ARTI_COD, BODE_COD, MOAR_FECHA);
CREATE INDEX IX_MOAR_DOCUMENTO ON MOVIMIENTO_ARTICULO (TIDO_COD, MOAR_IDDOC);

CREATE GENERATOR GEN_MOAR_ID;
