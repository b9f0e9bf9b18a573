-- The supplier's number as the electronic invoice writes it, prefix
-- included: the purchase invoice keeps only ten characters of it.

ALTER TABLE FACTURA_COMPRA_ELECTRONICA ADD FCEL_NUMERO VARCHAR(40);
