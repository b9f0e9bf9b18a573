-- Columns and work tables of the stock and cost ledger.
--
-- MOAR_COSTO is the cost of one base unit of an entry, excluding IVA and
-- after the line and foot discounts; exits carry no cost of their own (they
-- leave at the average). MOAR_PROMEDIO is the weighted average cost per base
-- unit of the article (all warehouses together) right after the movement, in
-- (MOAR_FECHA, MOAR_ID) order, so the average at any date is the one of the
-- last live movement on or before it. Annulled movements stay as a trace
-- (MOAR_ANULADO = 'S') and count for nothing.

ALTER TABLE MOVIMIENTO_ARTICULO
  ADD MOAR_PROMEDIO  NUMERIC(15,4),
  ADD TERC_NIT       VARCHAR(20);

CREATE INDEX IX_MOAR_ARTI_FECHA ON MOVIMIENTO_ARTICULO (ARTI_COD, MOAR_FECHA, MOAR_ID);

-- Articles whose running average must be walked again from a date, collected
-- while one document is posted.
CREATE GLOBAL TEMPORARY TABLE COSTOS_PENDIENTES (
  ARTI_COD        VARCHAR(15) NOT NULL,
  COPE_FECHA      DATE        NOT NULL
) ON COMMIT DELETE ROWS;
