-- The suggested order of a supplier at a date, which a purchase invoice can
-- take as its lines: for every article bought from the supplier and every
-- warehouse in use, what brings the stock back up to the article's maximum
-- once it has fallen below its minimum.
--
-- * The figure is the one the stock window shows as SUGERIDO, taken from
--   EXISTENCIAS_COMPRAS itself so that the window and the invoice never
--   disagree: the ledger's stock at the date against the article's minimum
--   and maximum, which hold for each warehouse on its own, since stock in
--   one warehouse does not fill a shortage in another. What live orders
--   still have to bring in is taken off, so that goods already ordered are
--   not asked for twice. Reservations are left out, as they are there.
-- * The supplier's articles are those of PROVEEDOR_ARTICULO, which every
--   stored purchase keeps, so a supplier is asked only for what it has sold
--   us or was set up to sell. Inactive articles are no longer bought and stay
--   out; an article without a state counts as active.
-- * Only what is worth ordering comes back: an article and warehouse at or
--   above its minimum, or already covered by its orders, gives no row.
-- * Quantities are in the article's main unit, the unit a new line starts
--   in; the cost is the supplier's cost at the date (COSTO_PROVEEDOR) in that
--   unit, rounded to cents as a line's unit cost is.
-- * Without a date there is no stock to judge, so nothing is suggested.
-- * Rows come by article, then warehouse, the order the lines are entered in.
--
-- EXISTENCIAS_COMPRAS sums the open quantities of the orders per article and
-- warehouse, which the index below serves.

CREATE INDEX IX_OCDE_ARTI_BODE ON ORDENES_COMPRA_DETALLE (ARTI_COD, BODE_COD);

SET TERM ^ ;

CREATE PROCEDURE ORDEN_SUGERIDA (NIT VARCHAR(20), FECHA DATE)
RETURNS (ARTICULO VARCHAR(15), BODEGA VARCHAR(2), CANT NUMERIC(15,4),
         UNIDAD VARCHAR(8), COSTO NUMERIC(15,2))
AS
DECLARE VARIABLE FACTOR DOUBLE PRECISION;
DECLARE VARIABLE BASE NUMERIC(15,4);
BEGIN
    IF (FECHA IS NULL) THEN EXIT;
    FOR SELECT A.ARTI_COD, A.ARTI_UNIDAD
          FROM PROVEEDOR_ARTICULO P JOIN ARTICULO A ON A.ARTI_COD = P.ARTI_COD
         WHERE P.TERC_NIT = :NIT AND COALESCE(A.ESAR_COD, 'A') <> 'I'
         ORDER BY A.ARTI_COD
          INTO :ARTICULO, :UNIDAD
    DO BEGIN
        -- Read once per article, and only when a row needs it.
        COSTO = NULL;
        FOR SELECT BODEGA, SUGERIDO FROM EXISTENCIAS_COMPRAS(:ARTICULO, :FECHA, :UNIDAD)
             WHERE SUGERIDO > 0
              INTO :BODEGA, :CANT
        DO BEGIN
            IF (COSTO IS NULL) THEN
            BEGIN
                SELECT FACTOR FROM FACTOR_UNIDAD_LIBRO(:ARTICULO, :UNIDAD) INTO :FACTOR;
                SELECT COSTO FROM COSTO_PROVEEDOR(:NIT, :ARTICULO, :FECHA) INTO :BASE;
                COSTO = CAST(COALESCE(BASE, 0) * FACTOR AS NUMERIC(15,2));
            END
            SUSPEND;
        END
    END
END^

SET TERM ; ^
