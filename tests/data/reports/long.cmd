dbselect cocomo_85
mode organic
dsi 600000
print schedule long.rep
print activity
