-- The demonstration company's clerks type invoices without an order too
-- (the orders of the demo may still be brought into one): the company's
-- first purchases were entered that way.
UPDATE CONFIGURACION SET CONF_VALOR = 'NO'
 WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS' AND CONF_PROPIEDAD = 'VERIFICAR CODIGOS DE LA ORDEN';
