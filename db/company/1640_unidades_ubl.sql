-- The units the suppliers' electronic invoices name by their UN/ECE code
-- (cbc:InvoicedQuantity/@unitCode), each to the unit name the company
-- gives its articles. The company edits the rows: an invoice line is
-- entered in the article's unit of that name, with its factor.

CREATE TABLE UNIDAD_UBL (
    UNUB_COD        VARCHAR(3) NOT NULL,
    UNUB_UNIDAD     VARCHAR(8) NOT NULL,
    UNUB_DES        VARCHAR(40),
    CONSTRAINT PK_UNIDAD_UBL PRIMARY KEY (UNUB_COD)
);
