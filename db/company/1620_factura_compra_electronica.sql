-- The supplier's electronic invoice a purchase invoice was entered from: its
-- CUFE (unique, so that the same invoice is never entered twice), the file
-- it came in, and what its signatures and the DIAN said when it was read.
-- A side table rather than columns: most invoices of older companies have
-- none, and the purchase invoice's own rows stay as they were.

CREATE TABLE FACTURA_COMPRA_ELECTRONICA (
    FACO_ID         INTEGER NOT NULL,
    FCEL_CUFE       VARCHAR(128) NOT NULL,
    FCEL_ARCHIVO    VARCHAR(255),
    FCEL_FIRMA      VARCHAR(250),
    FCEL_DIAN       VARCHAR(120),
    FCEL_FECHA      TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    CONSTRAINT PK_FACTURA_COMPRA_ELECTRONICA PRIMARY KEY (FACO_ID),
    CONSTRAINT UQ_FCEL_CUFE UNIQUE (FCEL_CUFE),
    CONSTRAINT FK_FCEL_FACO FOREIGN KEY (FACO_ID) REFERENCES FACTURAS_COMPRA (FACO_ID)
      ON DELETE CASCADE ON UPDATE CASCADE
);
