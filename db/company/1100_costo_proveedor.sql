-- What a supplier charges for an article, per base unit, at a date: the
-- purchase documents propose it as a new line's unit cost (times the unit's
-- factor, and times 1 + IVA when the document's costs include taxes).
--
-- The cost is the supplier's most recent purchase invoice line of the
-- article dated on or before the date (the latest invoice of that day, then
-- its last line): its unit cost after the line discount, without IVA when the
-- invoice's costs included taxes, divided by the line's factor. Only the IVA
-- rate is taken out of an included cost, as the documents themselves do when
-- their taxes-included flag changes, so that the proposal gives the same
-- cost back. A new line starts without discount, hence the discount is
-- already in the cost; the foot discount belongs to a document, not to the
-- supplier's price, and stays out.
-- Annulled invoices and lines, invoices still without their identifier (0)
-- and lines at no cost (bonus goods) do not count.
-- With no such line the cost kept per article for the supplier
-- (PROVEEDOR_ARTICULO, per base unit) stands in when it is not dated after
-- the date; otherwise the cost is 0. Another supplier's cost is never
-- proposed.
-- Always one row. The arithmetic runs in double precision because exact
-- division in Firebird truncates; the result is rounded once to four
-- decimals.

SET TERM ^ ;

CREATE PROCEDURE COSTO_PROVEEDOR (NIT VARCHAR(20), ARTICULO VARCHAR(15), FECHA DATE)
RETURNS (COSTO NUMERIC(15,4))
AS
DECLARE VARIABLE UNITARIO DOUBLE PRECISION;
BEGIN
    UNITARIO = NULL;
    SELECT FIRST 1
           CAST(D.FCDE_PRUNIT AS DOUBLE PRECISION)
           * (100 - COALESCE(D.FCDE_DTOPORC, 0)) / 100
           / CASE WHEN F.FACO_IMPTOS = 'S'
                  THEN 1 + CAST(COALESCE(D.FCDE_IVAPORC, 0) AS DOUBLE PRECISION) / 100
                  ELSE 1 END
           / CAST(COALESCE(NULLIF(D.FCDE_FACTOR, 0), 1) AS DOUBLE PRECISION)
      FROM FACTURAS_COMPRA F
      JOIN FACTURAS_COMPRAS_DETALLE D ON D.FACO_ID = F.FACO_ID
     WHERE F.TERC_NIT = :NIT
       AND D.ARTI_COD = :ARTICULO
       AND F.FACO_FECHA <= :FECHA
       AND F.FACO_ID <> 0
       AND COALESCE(F.FACO_ANULADO, 'N') <> 'S'
       AND COALESCE(D.FCDE_ANULADO, 'N') <> 'S'
       AND D.FCDE_PRUNIT > 0
     ORDER BY F.FACO_FECHA DESC, F.FACO_ID DESC, D.FCDE_ITEM DESC
      INTO :UNITARIO;

    IF (UNITARIO IS NULL) THEN
        SELECT PVAR_COSTO
          FROM PROVEEDOR_ARTICULO
         WHERE TERC_NIT = :NIT
           AND ARTI_COD = :ARTICULO
           AND (PVAR_FECHA IS NULL OR PVAR_FECHA <= :FECHA)
          INTO :UNITARIO;

    COSTO = COALESCE(CAST(UNITARIO AS NUMERIC(15,4)), 0);
    SUSPEND;
END^

SET TERM ; ^
