-- What the article search reads instead of the article rows. Code,
-- description and short description are kept upper-cased, once, when the
-- article is stored, and as bytes (OCTETS), so a word is matched without
-- folding the case of every row's UTF8 text; UTF8 keeps each character's
-- bytes apart from any other's, so a byte match is a character match.
--
-- ARTICULO_SUFIJO holds, for every word of the description, each of its
-- endings (its first 20 bytes): a typed word stands somewhere in the
-- description exactly when it starts one of those endings, which an index
-- finds without reading every article. Each row carries the whole key too,
-- so the other words are checked on the rows the index gives.

CREATE TABLE ARTICULO_BUSQUEDA (
  ARTI_COD        VARCHAR(15) NOT NULL,
  BUAR_COD        VARCHAR(60)  CHARACTER SET OCTETS,
  BUAR_DES        VARCHAR(240) CHARACTER SET OCTETS,
  BUAR_ADI        VARCHAR(120) CHARACTER SET OCTETS,
  ESAR_COD        VARCHAR(1),
  CONSTRAINT PK_ARTICULO_BUSQUEDA PRIMARY KEY (ARTI_COD)
);

CREATE INDEX IX_BUAR_COD ON ARTICULO_BUSQUEDA (BUAR_COD);
CREATE INDEX IX_BUAR_DES ON ARTICULO_BUSQUEDA (BUAR_DES);

CREATE TABLE ARTICULO_SUFIJO (
  ARTI_COD        VARCHAR(15) NOT NULL,
  ARSU_SUFIJO     VARCHAR(20) CHARACTER SET OCTETS NOT NULL,
  ARSU_CLAVE      VARCHAR(240) CHARACTER SET OCTETS NOT NULL
);

CREATE INDEX IX_ARSU_SUFIJO ON ARTICULO_SUFIJO (ARSU_SUFIJO);
CREATE INDEX IX_ARSU_ARTI ON ARTICULO_SUFIJO (ARTI_COD);
