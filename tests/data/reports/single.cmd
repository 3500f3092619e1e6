dbselect cocomo_85
mode organic
dsi 10000
pact 15
rqcost 5000
pdcost 6000
ddcost 6000
ctcost 5500
itcost 5500
mncost 4000
print details single.rep
print activity
print structure
print sizing
print schedule
