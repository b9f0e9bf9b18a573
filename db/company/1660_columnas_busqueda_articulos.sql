-- The article search key carries every column the search lists, so an
-- article found costs one read of its key row instead of reads of the
-- article, its group, brand and VAT rate, its barcodes and its movements,
-- each on a page of its own. Triggers keep the columns exact: the article's
-- own, the group and brand names and the VAT percentage when renamed or
-- changed, the first barcode as barcodes come and go, and the total of the
-- article's live movements as movements are stored, changed, annulled or
-- removed. The search takes off that total the movements dated after its
-- date, which the (article, date) index finds without reading rows when
-- there are none.

ALTER TABLE ARTICULO_BUSQUEDA
  ADD BUAR_TEXTO    VARCHAR(60),
  ADD BUAR_REF      VARCHAR(15),
  ADD BUAR_GRUPO    VARCHAR(30),
  ADD BUAR_MARCA    VARCHAR(30),
  ADD BUAR_UNIDAD   VARCHAR(8),
  ADD BUAR_IVA      NUMERIC(15,4),
  ADD BUAR_PRECIO   NUMERIC(15,2),
  ADD BUAR_CLASE    VARCHAR(1),
  ADD BUAR_EXISTEN  NUMERIC(18,4) DEFAULT 0 NOT NULL;
