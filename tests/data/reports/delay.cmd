dbselect cocomo_85
mode organic
dsi 10000
wsdelay 1 1 0.5
print details delay.rep
estcreate Empty
print details
